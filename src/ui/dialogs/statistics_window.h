#pragma once

#include "history/statistics.h"
#include "lang/message_texts.h"
#include "store/program_folder.h"

#include <QDate>
#include <QDialog>

class Texts;
#include <QList>
#include <QStringList>

class PlatformServices;
class QChartView;
class QTableWidget;
class QVBoxLayout;

// The collection in figures and charts: titles by medium, format, genre, language, quality
// and decade, what is lent and reserved now, and from the history the loans per month, the
// most lent titles, the most active clients and the average loan. Each chart can be saved
// as a PNG image, each table as CSV, and the whole page prints through the preview.
class StatisticsWindow final : public QDialog
{
    Q_OBJECT

public:
    StatisticsWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                     qsizetype count, const Statistics::RecordAt& recordAt,
                     const QString& historyFile, QWidget* parent = nullptr,
                     QDate today = QDate::currentDate());
    ~StatisticsWindow() override;

    // One part of the page: its heading, its table (header row first) and its chart, if any.
    struct Section
    {
        QString heading;
        QStringList headers;
        QList<QStringList> rows;
        QChartView* chart = nullptr;
        QTableWidget* table = nullptr;
    };
    const QList<Section>& sections() const { return m_sections; }
    QString summary() const { return m_summary; }

    bool saveChart(int section, const QString& path) const;
    void printPage();

private:
    void addSection(QVBoxLayout* page, Section section, const QList<int>& chartValues,
                    const QStringList& chartLabels);
    void saveChartAsked(int section);
    void exportTableAsked(int section);
    QString valueText(const QString& value) const;

    ProgramFolder m_folder;
    PlatformServices& m_services;
    Texts& m_texts;
    QList<Section> m_sections;
    QString m_summary;
    QString m_averageLoan;
};
