#pragma once

#include <QtGlobal>

// Which field group a picked client or calendar day goes to. The opener sets it just
// before it opens the client book or the main window's calendar.
namespace mMain {
enum PickTarget : qint16
{
    LendDialogClient = 0,
    ReserveDialogClient = 1,
    PanelLendClient = 2,
    PanelReserveClient = 3,
    PanelLendDate = 4,
    PanelReserveDate = 5,
};
inline qint16 pickTarget = 0;
} // namespace mMain
