#pragma once
// The league's members as the season knows them, by pass number.

#include <QHash>
#include <QString>

namespace klw::league {

struct Member {
    QString name;
    QString team;
};

using Members = QHash<QString, Member>;  // by pass number

}  // namespace klw::league
