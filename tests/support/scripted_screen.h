#pragma once
// The user at the screen, scripted for logic tests: one object stands in for both screen
// services. It answers every message box and every window a handler opens from queues the
// test fills, and records what was shown and opened, in order.

#include <QColor>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "sheet/services.h"

namespace klw::test {

struct Shown {
    enum Kind { Information, Confirmation, Message, Error } kind;
    QString text;
    DefaultAnswer preset = DefaultAnswer::Yes;  // the button Enter presses in a question
};

class ScriptedScreen : public Dialogs, public Windows {
public:
    // --- message boxes and the standard dialogs
    QList<Shown> shown;
    QQueue<bool> answers;  // for confirm(); an empty queue answers No
    std::optional<QColor> colour;  // the colour dialog's choice; nothing cancels
    QString file;  // the open dialog's choice; empty cancels
    QStringList proposedSaveFiles;  // what each save dialog proposed
    QString saveFile;  // the path chosen in the save dialog; empty cancels
    // Runs while a box is on screen, before it is answered, as a timer tick does in the
    // box's event loop; not again for a box that it shows itself.
    std::function<void()> whileShown;

    // --- windows
    struct Opened {
        QString window;  // "Spielerauswahl", "Teamauswahl", "Mailversand", "Druckvorschau", "Impressum"
        QString team;  // the filters a search window opened with
        QString league;
        QColor colour;
    };
    QList<Opened> opened;
    QQueue<SearchResult> picks;  // what each search window hands back; an empty queue hands nothing
    QList<MailDraft> mails;  // what each mail window opened with
    std::function<void(const MailDraft&)> onMail;  // looks at each mail window as it opens
    // Looks at the report of each preview while it is shown; may throw, as a failing print does.
    std::function<void(reportengine::Report&)> onPreview;
    QString seasonDataFile;  // the season data file chosen; empty cancels
    QList<ChangePreview> previews;  // each season data preview shown
    bool takesSeasonData = false;  // the preview's answer: Übernehmen or Abbrechen
    QColor background;  // the main window's background; invalid until one is set
    QString applicationTitle;
    bool quitCalled = false;

    void information(const QString& text) override { show(Shown::Information, text); }
    bool confirm(const QString& text, DefaultAnswer preset = DefaultAnswer::Yes) override
    {
        show(Shown::Confirmation, text, preset);
        return answers.isEmpty() ? false : answers.dequeue();
    }
    void message(const QString& text) override { show(Shown::Message, text); }
    void error(const QString& text) override { show(Shown::Error, text); }
    std::optional<QColor> chooseColour(const QColor&) override { return colour; }
    QString chooseFile() override { return file; }
    QString chooseSaveFile(const QString& proposed) override
    {
        proposedSaveFiles << proposed;
        return saveFile;
    }

    SearchResult playerSearch(const QString& team, const QString& league, const QColor& colour) override
    {
        opened.append({QStringLiteral("Spielerauswahl"), team, league, colour});
        return nextPick();
    }
    SearchResult teamSearch(const QString& league) override
    {
        opened.append({QStringLiteral("Teamauswahl"), QString(), league, QColor()});
        return nextPick();
    }
    void mail(const MailDraft& draft) override
    {
        opened.append({QStringLiteral("Mailversand"), {}, {}, {}});
        mails.append(draft);
        if (onMail)
            onMail(draft);
    }
    void preview(reportengine::Report& report) override
    {
        opened.append({QStringLiteral("Druckvorschau"), {}, {}, {}});
        if (onPreview)
            onPreview(report);
    }
    void imprint() override { opened.append({QStringLiteral("Impressum"), {}, {}, {}}); }
    QString chooseSeasonDataFile() override { return seasonDataFile; }
    bool takeSeasonData(const ChangePreview& preview) override
    {
        opened.append({QStringLiteral("Saisondaten"), {}, {}, {}});
        previews << preview;
        return takesSeasonData;
    }
    void setBackground(const QColor& c) override { background = c; }
    void setApplicationTitle(const QString& title) override { applicationTitle = title; }
    void quit() override { quitCalled = true; }

    // The texts of the boxes shown, in order.
    QStringList texts() const
    {
        QStringList t;
        for (const auto& s : shown)
            t << s.text;
        return t;
    }
    // The windows opened, in order.
    QStringList windows() const
    {
        QStringList w;
        for (const auto& o : opened)
            w << o.window;
        return w;
    }

private:
    void show(Shown::Kind kind, const QString& text, DefaultAnswer preset = DefaultAnswer::Yes)
    {
        shown.append({kind, text, preset});
        if (whileShown && !inWhileShown_) {
            inWhileShown_ = true;
            whileShown();
            inWhileShown_ = false;
        }
    }
    SearchResult nextPick() { return picks.isEmpty() ? std::nullopt : picks.dequeue(); }

    bool inWhileShown_ = false;
};

}  // namespace klw::test
