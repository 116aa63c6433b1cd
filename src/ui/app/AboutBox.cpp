#include "ui/app/AboutBox.h"

#include "core/AppIdentity.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"

#include <QMessageBox>

namespace corvane::ui
{

QString AboutText()
{
    return QStringLiteral(
               "<h3>Corvane %1</h3>"
               "<p>A 3D atlas of human anatomy.<br>%2</p>"
               "<p><b>Body model:</b> BodyParts3D whole-body set, &copy; The Database "
               "Center for Life Science (DBCLS), Japan, licensed under Creative Commons "
               "Attribution-ShareAlike 2.1 Japan (CC BY-SA 2.1 JP) as its packaging "
               "states; DBCLS has since published BodyParts3D under CC BY 4.0. Meshes, "
               "mirrored left copies and labels packaged as glTF by aHer-dev/3DAnatomy."
               "</p>"
               "<p><b>Anatomical terms:</b> Terminologia Anatomica, second edition, &copy; "
               "FIPAT, from the multilingual table of Z-Anatomy, licensed under Creative "
               "Commons Attribution-ShareAlike 4.0 International (CC BY-SA 4.0).</p>")
        .arg(QString::fromUtf8(kVersionText), QString::fromUtf8(kMakerName));
}

QMessageBox* MakeAboutBox(QWidget* parent)
{
    const std::u16string_view title = LString(strings::kAbout);
    auto* box = new QMessageBox(QMessageBox::Information,
                                QString::fromUtf16(title.data(), qsizetype(title.size())),
                                AboutText(),
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace corvane::ui
