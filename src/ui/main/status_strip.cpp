/*
 * Builds the status strip along the bottom from a table of control rows. The outer widget, in one
 * system colour, holds an inner panel in another, and build creates each row's control on that
 * panel, with the logo made by a callback. The constructor then picks the controls it needs by
 * name, colours the three figures and forwards the save button's and logo's clicks as signals. The
 * setters only write numbers into the figure labels, and resizeEvent keeps the panel inset.
 */
#include "ui/main/status_strip.h"

#include "reports/maker_info.h"
#include "ui/form_controls.h"
#include "widgets/image_button.h"
#include "widgets/images.h"
#include "widgets/link_label.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QLineEdit>

using namespace FormControls;

namespace {

// The strip's height in the same units as the Controls rows, turned into pixels by px.
constexpr int StripHeight = 660;
// The panel's top offset; resizeEvent takes it off both top and bottom, so the panel is height() −
// px(30) tall.
constexpr int InnerTop = 15;

const QColor TitleCountColour = QColor::fromRgb(fromBgr(0x004000));
const QColor RedFigureColour = QColor::fromRgb(fromBgr(0x0000C0));

// picSB1's controls in creation order.
constexpr ControlRow Controls[] = {
    {u"lblLab(26)", Kind::Caption, 120, 15, 1335, 255, u"&Hledat: ", 67, u"txtSearch"},
    {u"txtSearch", Kind::Text, 1560, 30, 2055, 225},
    {u"lblLab(27)", Kind::Caption, 3720, 0, 1335, 255, u"Ve &sloupci: ", 68, u"txtCols"},
    {u"txtCols", Kind::Text, 5160, 30, 1760, 225},
    {u"imgBut(10)", Kind::Picture, 6960, 30, 240, 240, u"combo"},
    {u"imgSearch", Kind::Picture, 7320, 30, 240, 240, u"search"},
    {u"imgLogo", Kind::Custom, 15, 360, 1125, 240},
    {u"imgBut(9)", Kind::Picture, 1200, 360, 240, 240, u"save"},
    {u"lblLab(17)", Kind::Caption, 1560, 360, 1335, 255, u"Celkem titulů: ", 69},
    {u"lblTotal", Kind::Figure, 3000, 360, 1095, 225, u"0"},
    {u"lblLab(18)", Kind::Caption, 4200, 360, 1335, 255, u"Celkem půjčeno: ", 70},
    {u"lblPujceno", Kind::Figure, 5640, 360, 1095, 225, u"0"},
    {u"lblLab(24)", Kind::Caption, 6840, 360, 1335, 255, u"Vybraný titul: ", 71},
    {u"lblVyber", Kind::Figure, 8280, 360, 1095, 225, u"0"},
};

} // namespace

StatusStrip::StatusStrip(PlatformServices& services, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picStatusbar"));
    setFixedHeight(px(StripHeight));
    paintBackground(this, SystemColour::inactiveBorder());

    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("picSB1"));
    m_inner->move(0, px(InnerTop));
    paintBackground(m_inner, SystemColour::darkShadow3D());

    LinkLabel* logo = nullptr;
    NamedControls controls;
    // The lambda makes the logo and keeps it in logo, so its click can be connected after build
    // returns.
    build(m_inner, Controls, services, controls, [&logo](QWidget* parent, const ControlRow&) {
        logo = new LinkLabel(parent);
        logo->setPixmap(Images::logo());
        logo->setToolTip(MakerInfo::webAddress.toString());
        return logo;
    });

    // These names must match the name fields of the Controls rows.
    m_searchField = controls.find<QLineEdit>(u"txtSearch");
    m_searchButton = controls.find<ImageButton>(u"imgSearch");
    m_searchButton->setToolTip(QStringLiteral("Vyhledat"));
    m_columnField = controls.find<QLineEdit>(u"txtCols");
    m_columnButton = controls.find<ImageButton>(u"imgBut(10)");
    m_titleCount = controls.find<QLabel>(u"lblTotal");
    m_lentCount = controls.find<QLabel>(u"lblPujceno");
    m_selectedPosition = controls.find<QLabel>(u"lblVyber");
    // The title count gets its own colour; the lent count and the selected position share the
    // other one.
    fillWithFieldColour(m_titleCount, TitleCountColour);
    fillWithFieldColour(m_lentCount, RedFigureColour);
    fillWithFieldColour(m_selectedPosition, RedFigureColour);

    // The save button only emits saveRequested, so whoever connects to it decides what saving
    // does.
    connect(controls.find<ImageButton>(u"imgBut(9)"), &ImageButton::clicked, this,
            &StatusStrip::saveRequested);
    connect(logo, &LinkLabel::clicked, this, &StatusStrip::makerWebsiteRequested);
}

// Writes the figures as plain numbers with no bounds applied, so any value passed, negative ones
// included, shows as it is.
void StatusStrip::setCounters(int titles, int lent)
{
    m_titleCount->setText(QString::number(titles));
    m_lentCount->setText(QString::number(lent));
}

void StatusStrip::setSelectedPosition(int position)
{
    m_selectedPosition->setText(QString::number(position));
}

void StatusStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel starts at x 0 and is px(20) narrower, so the strip's own colour shows as a band on
    // the right and as InnerTop above and below.
    m_inner->resize(width() - px(20), height() - px(2 * InnerTop));
}
