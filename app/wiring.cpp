#include "app/wiring.h"

#include "admin/csfysz.h"
#include "admin/fjsz.h"
#include "admin/hljbsz.h"
#include "admin/jdfysz.h"
#include "admin/lcsz.h"
#include "admin/login.h"
#include "admin/lysz.h"
#include "admin/mrtx.h"
#include "admin/relogin.h"
#include "admin/restore.h"
#include "admin/sjql.h"
#include "admin/sjys.h"
#include "admin/tsfysz.h"
#include "admin/userinfo.h"
#include "admin/xtsz.h"
#include "fees/lryh.h"
#include "fees/yj.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "residents/bltzs.h"
#include "residents/lrqj.h"
#include "residents/lrqjs.h"
#include "residents/lrxx.h"
#include "residents/lrzl.h"
#include "residents/recordlisteditor.h"
#include "residents/zxjd.h"

#include <QApplication>

namespace wiring {
namespace {

template <class Sender, class Signal, class Receiver, class Slot>
void link(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
{
    if (sender && receiver)
        QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
}

} // namespace

void ConnectWindows()
{
    // The log-in and the program's end.
    link(LoginForm, &TLoginForm::LoggedIn, mrtxForm, &TmrtxForm::LogInHousekeeping);
    link(mainForm, &TmainForm::ProgramLeft, LoginForm, &QWidget::close);
    link(reloginForm, &TreloginForm::OperatorChanged, mainForm, &TmainForm::ShowOperator);
    link(userinfoForm, &TuserinfoForm::FacilityNameChanged, mainForm, &TmainForm::ShowFacilityName);

    // The settings editors' saves reload the settings window's lists.
    link(lyszForm, &SettingsEditor::Saved, xtszForm, &TxtszForm::BuildingSaved);
    link(lcszForm, &SettingsEditor::Saved, xtszForm, &TxtszForm::FloorSaved);
    link(fjszForm, &SettingsEditor::Saved, xtszForm, &TxtszForm::RoomSaved);
    link(hljbszForm, &SettingsEditor::Saved, xtszForm, &TxtszForm::CareLevelSaved);
    link(csfyszForm, &SettingsEditor::Saved, xtszForm, &TxtszForm::AdmissionFeeSaved);
    link(tsfyszForm, &SettingsEditor::Saved, xtszForm, &TxtszForm::ServicePriceSaved);
    link(jdfyszForm, &SettingsEditor::Saved, xtszForm, &TxtszForm::StageFeeSaved);

    // The resident page follows what other windows change.
    TResidentPage* page = mainForm ? mainForm->ResidentPage : nullptr;
    link(lrxxForm, &TlrxxForm::RecordSaved, page, &TResidentPage::ResidentRecordSaved);
    link(bltzsForm, &TbltzsForm::ResidentDischarged, page, &TResidentPage::ResidentDischarged);
    link(yjForm, &TyjForm::PaymentSaved, page, &TResidentPage::PaymentSaved);
    link(lryhForm, &TlryhForm::ResidentTabChanged, page, &TResidentPage::ResidentTabChanged);
    link(lrzlForm, &TlrzlForm::ResidentRemoved, page, &TResidentPage::ResidentRemoved);
    link(restoreForm, &TrestoreForm::DatabaseReplaced, page, &TResidentPage::DatabaseReplaced);
    link(sjysForm, &TsjysForm::DatabaseReplaced, page, &TResidentPage::DatabaseReplaced);
    link(sjqlForm, &TsjqlForm::DatabaseReplaced, page, &TResidentPage::DatabaseReplaced);
    link(lrqjsForm, &TlrqjsForm::LeaveChanged, page, &TResidentPage::LeaveChanged);
    link(lrqjForm, &TlrqjForm::LeaveChanged, page, &TResidentPage::LeaveChanged);
    link(lrqjForm, &TlrqjForm::ResidentTabChanged, page, &TResidentPage::ResidentTabChanged);
    link(lrxxForm, &TlrxxForm::RecordSaved, zxjdForm, &TzxjdForm::ResidentRecordSaved);
    // Every record editor, whichever list it belongs to.
    for (QWidget* window : QApplication::topLevelWidgets())
        link(qobject_cast<RecordEditor*>(window), &RecordEditor::ResidentTabChanged, page,
             &TResidentPage::ResidentTabChanged);
}

} // namespace wiring
