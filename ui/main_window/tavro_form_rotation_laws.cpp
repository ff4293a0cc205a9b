// SPDX-License-Identifier: GPL-3.0-or-later
// The Rotation menu's named laws: one is checked, the program's own from the
// start, and differential tracking and the regions rotate by it.
#include <QAction>
#include <QMenu>

#include "observation/rotation_laws.hpp"
#include "ui/main_window/tavro_form.hpp"

namespace tavro {

// One checkable item a law, named "RotationLaw_" and the law's name, captioned
// with its title ("&" shown as written).
void TTavroForm::AddRotationLawItems(QMenu* menu) {
    for (const TRotationLawInfo& info : RotationLaws()) {
        QAction* item = menu->addAction(
            QString::fromUtf8(info.Title.data(), qsizetype(info.Title.size())).replace("&", "&&"));
        item->setObjectName(QString::fromUtf8("RotationLaw_") +
                            QString::fromUtf8(info.Name.data(), qsizetype(info.Name.size())));
        item->setCheckable(true);
        item->setChecked(info.Law == Observation.RotationLaw);
        RotationLawItems.push_back(item);
        OnClick(item, [this, law = info.Law] { RotationLawClick(law); });
    }
}

// Like a colour command, the choice recalculates at the same instant: the
// markers are placed again without drift, and the regions and the picture follow.
void TTavroForm::RotationLawClick(TRotationLaw law) {
    Observation.RotationLaw = law;
    for (std::size_t i = 0; i < RotationLawItems.size(); ++i)
        RotationLawItems[i]->setChecked(RotationLaws()[i].Law == law);
    DatePickerChange();
    ShowRegionsElsewhere();
}

}  // namespace tavro
