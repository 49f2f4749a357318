#pragma once

#include "lang/texts.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "support/gui_steps.h"
#include "support/test_files.h"
#include "ui/main/detail_panel.h"
#include "ui/main/main_window.h"
#include "widgets/image_button.h"

#include <QDir>
#include <QHeaderView>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <initializer_list>
#include <memory>
#include <utility>

// A temporary program folder, the test double and the real main window over them.
class MainWindowFixture
{
public:
    MainWindowFixture() { QDir(m_dir.path()).mkpath(QStringLiteral("data")); }

    ProgramFolder folder() const { return ProgramFolder(m_dir.path()); }
    QString path(const QString& relative) const { return folder().path(relative); }

    // 22 fields: the number and the title, the rest empty unless given.
    static QStringList title(const QString& number, const QString& name,
                             std::initializer_list<std::pair<MediaField, QString>> more = {})
    {
        QStringList fields(MediaRecord::FieldCount);
        fields[static_cast<int>(MediaField::number)] = number;
        fields[static_cast<int>(MediaField::title)] = name;
        for (const auto& [field, text] : more)
            fields[static_cast<int>(field)] = text;
        return fields;
    }

    // The catalogue file's bytes for these records, in this order.
    static QByteArray catalogueBytes(const QList<QStringList>& records)
    {
        QString text;
        for (const QStringList& fields : records)
            text += TestFiles::recordLine(fields);
        return TestFiles::windows1250(text);
    }

    void writeFile(const QString& relative, const QByteArray& bytes) const
    {
        QVERIFY(TestFiles::writeBytes(path(relative), bytes));
    }

    QByteArray readFile(const QString& relative) const
    {
        return TestFiles::readBytes(path(relative));
    }

    void writeCatalogue(const QList<QStringList>& records) const
    {
        writeFile(QStringLiteral("data/medias.tvd"), catalogueBytes(records));
    }

    // A catalogue of as many titles as its file can hold, numbered 1 on.
    void writeFullCatalogue() const
    {
        QString text;
        for (int i = 0; i < MediaRecord::MaxTitles; ++i)
            text += TestFiles::recordLine(title(QString::number(i + 1), QString()));
        writeFile(QStringLiteral("data/medias.tvd"), TestFiles::windows1250(text));
    }

    // Builds the window and shows it, as the program does at start.
    MainWindow* open()
    {
        if (!m_texts)
            m_texts = std::make_unique<Texts>(folder());
        m_window = std::make_unique<MainWindow>(folder(), services, *m_texts);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return m_window.get();
    }

    MainWindow* window() const { return m_window.get(); }

    template <typename T> T* child(const QString& name) const
    {
        return m_window->findChild<T*>(name);
    }

    TitleList& titles() const { return m_window->titles(); }
    QTreeView* titleView() const { return child<QTreeView>(QStringLiteral("lvMedia")); }

    // A left click on the search picture: the next match from the last one on.
    void search() const
    {
        QTest::mouseClick(child<ImageButton>(QStringLiteral("imgSearch")), Qt::LeftButton);
    }

    // A click on the header of the column (0-based), as the user sorts.
    void clickHeader(int column) const
    {
        QHeaderView* header = titleView()->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    [[nodiscard]] bool trigger(const QString& action) const
    {
        return GuiSteps::triggerAction(m_window.get(), action);
    }

    FakePlatformServices services;
    // The program's texts, loaded as at start when the window first opens.
    Texts& texts()
    {
        if (!m_texts)
            m_texts = std::make_unique<Texts>(folder());
        return *m_texts;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Texts> m_texts; // outlives the window
    std::unique_ptr<MainWindow> m_window;
};
