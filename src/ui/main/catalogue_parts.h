#pragma once

#include <functional>

class DetailPanel;
class LayoutSettings;
class PlatformServices;
class ProgramFolder;
class QUndoStack;
class QWidget;
class RecordTableModel;
class TitleList;
class TitleSelection;
class Texts;

// What the catalogue window's commands work with: the titles and their model, the
// selection, the detail panel, the desktop and the program
// folder, and the undo stack every change goes on. The window owns them all and outlives
// its commands.
struct CatalogueParts
{
    QWidget* window;
    TitleList& titles;
    const RecordTableModel& model;
    const TitleSelection& selection;
    DetailPanel& panel;
    PlatformServices& services;
    Texts& texts;
    const ProgramFolder& folder;
    // Where window sizes and the last export folder are remembered; none in tests.
    LayoutSettings* layout;
    QUndoStack& undoStack;
    // Selects the row and shows its title, as after a step is taken back; -1: nothing.
    std::function<void(int row)> showRow;
};
