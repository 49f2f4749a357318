#pragma once

#include <QString>
#include <QStringView>

// The maker's details, in one place for the report pages and the about box. The values are
// neutral placeholders until the maker's real ones are known.
namespace MakerInfo {

// Full address, scheme included: the report pages' generator line and the about box's link.
inline constexpr QStringView webAddress = u"https://www.example.org/tavrino";
inline constexpr QStringView mailAddress = u"tavrino@example.org";

// The about box: the company of the program's version information and the Author page.
inline constexpr QStringView companyName = u"Tavrino";
inline constexpr QStringView firstName = u"Jan";
inline constexpr QStringView surname = u"Novák";
inline constexpr QStringView street = u"Hlavní 1";
inline constexpr QStringView city = u"Město";
inline constexpr QStringView postcode = u"000 00";
inline constexpr QStringView country = u"Česká republika";
inline constexpr QStringView phone = u"+420 000 000 000";
inline constexpr QStringView mobile = u"+420 000 000 001";
inline constexpr QStringView skype = u"tavrino";
inline constexpr QStringView icq = u"000000000";

// The web address as the report header bar shows it: without the scheme.
inline QString webHost()
{
    QStringView host = webAddress;
    if (const qsizetype colon = host.indexOf(u"://"); colon >= 0)
        host = host.sliced(colon + 3);
    return host.toString();
}

} // namespace MakerInfo
