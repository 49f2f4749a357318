#pragma once

#include <QColor>
#include <QRect>

// Layout numbers are twips: 15 to a pixel at 96 dpi; Qt scales for high-dpi screens.
constexpr int px(int twips)
{
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}
constexpr int twips(int pixels)
{
    return pixels * 15;
}
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// The classic Windows values of the system colours the windows are painted with.
namespace SystemColour {
// clang-format off
inline QColor darkShadow3D() { return QColor(0x40, 0x40, 0x40); }    // &H80000015&
inline QColor inactiveBorder() { return QColor(0xD4, 0xD0, 0xC8); }  // &H8000000B&
inline QColor buttonText() { return QColor(0x00, 0x00, 0x00); }      // &H80000012&
inline QColor activeBorder() { return QColor(0xD4, 0xD0, 0xC8); }    // &H8000000A&
inline QColor windowText() { return QColor(0x00, 0x00, 0x00); }      // &H80000008&
// clang-format on
} // namespace SystemColour

// A colour written the platform's way, &H00BBGGRR&.
constexpr QRgb fromBgr(unsigned int bgr)
{
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
