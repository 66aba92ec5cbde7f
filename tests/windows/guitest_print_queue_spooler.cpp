// The print checks against the real print spooler: no printer installed, a printer that does
// not exist, and a printer of our own (installed for the test on a file port) set to work
// offline. Each failure names the printer and ends "Es wurde nichts gedruckt.".

#include <QtTest>
#include <stdexcept>
#include <vector>
#include <windows.h>
#include <winspool.h>

#include "window/print/print_queue.h"

using namespace klw;

namespace {

const QString kTestDrucker = QStringLiteral("KLW Testdrucker");

// What the spooler lists, asked without the code under test.
QStringList spoolerPrinters()
{
    DWORD needed = 0;
    DWORD count = 0;
    const DWORD which = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    EnumPrintersW(which, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed + 1);
    if (!EnumPrintersW(which, nullptr, 4, buffer.data(), needed, &needed, &count))
        return {};
    QStringList names;
    for (DWORD i = 0; i < count; ++i)
        names << QString::fromWCharArray(reinterpret_cast<PRINTER_INFO_4W*>(buffer.data())[i].pPrinterName);
    return names;
}

template <typename Call> QString failureOf(Call call)
{
    try {
        call();
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

class PrintQueueSpoolerTest : public QObject {
    Q_OBJECT

    HANDLE installed = nullptr;

    // A PostScript printer on the file port, as an administrator adds one; Wine's spooler
    // keeps it in the registry of its prefix.
    bool installPrinter()
    {
        DRIVER_INFO_3W driver{};
        driver.cVersion = 3;
        driver.pName = const_cast<wchar_t*>(L"KLW Testtreiber");
        driver.pEnvironment = const_cast<wchar_t*>(L"Windows x64");
        driver.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
        driver.pDataFile = const_cast<wchar_t*>(L"generic.ppd");
        driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
        if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) &&
            GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
            return false;
        std::wstring name = kTestDrucker.toStdWString();
        PRINTER_INFO_2W printer{};
        printer.pPrinterName = name.data();
        printer.pPortName = const_cast<wchar_t*>(L"FILE:");
        printer.pDriverName = driver.pName;
        printer.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
        printer.pDatatype = const_cast<wchar_t*>(L"RAW");
        installed = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        // Left over from a run that did not get to its cleanup.
        if (!installed && GetLastError() == ERROR_PRINTER_ALREADY_EXISTS) {
            PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
            if (!OpenPrinterW(name.data(), &installed, &all))
                installed = nullptr;
        }
        return installed != nullptr;
    }

    void setAttributes(DWORD attributes)
    {
        DWORD needed = 0;
        GetPrinterW(installed, 2, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed);
        QVERIFY(GetPrinterW(installed, 2, buffer.data(), needed, &needed));
        reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->Attributes = attributes;
        QVERIFY(SetPrinterW(installed, 2, buffer.data(), 0));
    }

private slots:
    void cleanup()
    {
        if (installed) {
            DeletePrinter(installed);
            ClosePrinter(installed);
            installed = nullptr;
        }
    }

    // Independent of printers the host may lend Wine: with none listed the text says so,
    // otherwise the names are those the spooler lists.
    void printersOrWhyNone()
    {
        const QStringList listed = spoolerPrinters();
        if (listed.isEmpty()) {
            QCOMPARE(failureOf(printqueue::printers),
                     QStringLiteral("Es ist kein Drucker eingerichtet; eine PDF-Datei speichert die Schaltfläche "
                                    "\u201ePDF\u201c. Es wurde nichts gedruckt."));
        } else {
            QCOMPARE(printqueue::printers(), listed);
        }
    }

    void unknownPrinterIsNamed()
    {
        const QString name = QStringLiteral("KLW Drucker, den es nicht gibt");
        const QString expected = QStringLiteral("Den Drucker %1 gibt es nicht. Es wurde nichts gedruckt.").arg(name);
        QCOMPARE(failureOf([&] { printqueue::checkReady(name); }), expected);
        QCOMPARE(failureOf([&] { printqueue::lastJob(name); }), expected);
    }

    void printerSetToWorkOffline()
    {
        if (!installPrinter())
            QSKIP("the spooler does not let this user install a printer");
        QVERIFY(printqueue::printers().contains(kTestDrucker));
        QCOMPARE(failureOf([] { printqueue::checkReady(kTestDrucker); }), QString());
        const int before = printqueue::lastJob(kTestDrucker);

        setAttributes(PRINTER_ATTRIBUTE_WORK_OFFLINE);
        QCOMPARE(failureOf([] { printqueue::checkReady(kTestDrucker); }),
                 QStringLiteral("Der Drucker KLW Testdrucker nimmt keine Aufträge an: auf \u201eDrucker offline "
                                "verwenden\u201c gestellt. Es wurde nichts gedruckt."));
        QCOMPARE(failureOf([&] { printqueue::checkJobTaken(kTestDrucker, before); }),
                 QStringLiteral("Der Drucker KLW Testdrucker meldet nach dem Druckauftrag: auf \u201eDrucker "
                                "offline verwenden\u201c gestellt. Es wurde nichts gedruckt."));

        setAttributes(0);
        QCOMPARE(failureOf([] { printqueue::checkReady(kTestDrucker); }), QString());
        QCOMPARE(failureOf([&] { printqueue::checkJobTaken(kTestDrucker, before); }), QString());
    }
};

QTEST_MAIN(PrintQueueSpoolerTest)
#include "guitest_print_queue_spooler.moc"
