#pragma once

#include <QtGlobal>

// Which field group a picked client or calendar day goes to. The opener hands it to the
// client book, which hands it back with the client picked.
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
} // namespace mMain
