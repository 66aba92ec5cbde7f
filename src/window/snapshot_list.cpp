/*
 * Wraps the query Q_LESEN in a five-column dataset model, hands model and grid to the shared grid
 * setup, and then sets the row height.
 */
#include "window/snapshot_list.h"

#include <QHeaderView>
#include <QTableView>

#include "dbengine/dataset_model.h"
#include "window/dataset_grid.h"

namespace klw {

void bindSnapshotList(QTableView& DBGrid1, db::Dataset& Q_LESEN)
{
    auto* liste = new db::DatasetModel(Q_LESEN,
                                       {{QStringLiteral("LIGAX"), QStringLiteral("Liga:"), 75},
                                        {QStringLiteral("SPIELTAGI"), QStringLiteral("Spieltag:"), 45},
                                        {QStringLiteral("GESPEICHERTD"), QStringLiteral("gesichert:"), 115},
                                        {QStringLiteral("HTEAMX"), QStringLiteral("Heimteam"), 100},
                                        {QStringLiteral("GTEAMX"), QStringLiteral("Gastteam"), 100}},
                                       &DBGrid1);
    setUpDatasetGrid(DBGrid1, *liste);
    // Set after setUpDatasetGrid, so this 18-pixel height is the one that stays even if the shared
    // setup sets its own.
    DBGrid1.verticalHeader()->setDefaultSectionSize(18);
}

}  // namespace klw
