/*
 * Builds a whole report page in one string around a body made elsewhere: a head with meta tags and
 * a styles_tab.css link resolved beside the page, a header bar with the heading, then the body and
 * the closing tags.
 */
#include "reports/report_page.h"

#include "reports/maker_info.h"

using namespace Qt::StringLiterals;

namespace Reports {

QString reportPage(PageKind kind, const QString& heading, QStringView body)
{
    QString page;
    // The reserve is the body, about 600 characters of fixed markup, and the heading twice,
    // because an export page repeats the heading in its title.
    page.reserve(body.size() + 600 + 2 * heading.size());
    page += u"<HTML>\r\n"
            u"<HEAD>\r\n";
    // Only export pages carry the heading in TITLE; the print page gets an empty TITLE element.
    if (kind == PageKind::Export)
        page += u"<TITLE>"_s + heading + u" Tavrino 2006</TITLE>\r\n"_s;
    else
        page += u"<TITLE></TITLE>\r\n";
    page += u"<META NAME=\"Generator-WebSite\" CONTENT=\"";
    page += MakerInfo::webAddress;
    page += u"\">\r\n"
            u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\r\n"
            u"<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"cs\">\r\n"
            u"<LINK HREF=\"styles_tab.css\" REL=\"stylesheet\" TYPE=\"text/css\">\r\n"
            u"</HEAD><BODY>\r\n"
            u"<DIV CLASS=\"divL0\"><B>";
    page += heading;
    page += u"</B> &nbsp; &nbsp; &nbsp; <BIG><B>Tavrino 2006</B></BIG> <SMALL>";
    page += MakerInfo::webHost();
    page += u"</SMALL></DIV>\r\n";
    page += body;
    page += u"</BODY></HTML>";
    return page;
}

} // namespace Reports
