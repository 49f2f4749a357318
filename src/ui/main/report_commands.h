#pragma once

#include "ui/main/catalogue_parts.h"

#include <QObject>

struct ReportTexts;
class Texts;

// The print and export commands. Each builds its report body from the titles in shown
// order and the captions as they stand now (a language file may have replaced them), wraps
// it in the page frame and hands the page to the print or the export flow.
class ReportCommands final : public QObject
{
    Q_OBJECT

public:
    explicit ReportCommands(const CatalogueParts& parts, QObject* parent = nullptr);

    void printTitleList();
    void printDetailedList();
    void printTitleDetail();
    void exportTitleList();
    void exportTitleDetail();
    // The print pages as PDF files.
    void pdfTitleList();
    void pdfDetailedList();
    void pdfTitleDetail();

    // The captions and words the reports take from the window.
    ReportTexts texts() const;
    // The same, from the texts alone: what the window's controls show once re-labelled.
    static ReportTexts textsOf(const Texts& texts);

private:
    enum class Body
    {
        TitleList,
        DetailedList,
        TitleDetailWithLendingSheet,
        TitleDetail,
    };
    enum class Output
    {
        Print,
        Export,
        Pdf,
    };
    void run(Body body, Output output);

    CatalogueParts m_parts;
};
