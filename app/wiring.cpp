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
#include "app/splash.h"
#include "common/recordlisteditor.h"
#include "fees/lryh.h"
#include "fees/yj.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "residents/bltzs.h"
#include "residents/lrqj.h"
#include "residents/lrqjs.h"
#include "residents/lrxx.h"
#include "residents/lrzl.h"
#include "residents/zxjd.h"

#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

#include <QApplication>
#include <functional>
#include <type_traits>
#include <utility>

namespace wiring {
namespace {

// The connections made so far: connecting again first ends them, so a window
// created anew is connected once like the others.
QList<QMetaObject::Connection>& made()
{
    static QList<QMetaObject::Connection> connections;
    return connections;
}

// Connects the signal to the receiver's slot, reached through its instance so
// that the receiver's controls are built before the slot runs. A database error
// while building them is shown here, as the slots show their own.
template <class Sender, class SignalClass, class... Args, class Receiver, class Slot>
void link(Sender* sender, void (SignalClass::*signal)(Args...), const WindowInstance<Receiver>& receiver, Slot slot)
{
    if (!sender || !receiver)
        return;
    made().append(QObject::connect(sender, signal, receiver.created(), [&receiver, slot](Args... args) {
        try {
            // Like Qt, a slot may leave the signal's arguments out.
            if constexpr (std::is_invocable_v<Slot, Receiver*, Args...>)
                std::invoke(slot, receiver.operator->(), args...);
            else
                std::invoke(slot, receiver.operator->());
        } catch (const db::DbError& e) {
            ui::showError(e.message());
        }
    }));
}

template <class Sender, class Signal, class Receiver, class Slot>
void link(const WindowInstance<Sender>& sender, Signal signal, const WindowInstance<Receiver>& receiver, Slot slot)
{
    link(sender.created(), signal, receiver, slot);
}

// Connects the signal to a plain function of the program's assembly.
template <class Sender, class Signal>
void link(const WindowInstance<Sender>& sender, Signal signal, void (*function)())
{
    if (sender)
        made().append(QObject::connect(sender.created(), signal, function));
}

// A slot of the main window's resident page.
template <class... Args>
auto onPage(void (TResidentPage::*slot)(Args...))
{
    return [slot](TmainForm* main, Args... args) { std::invoke(slot, main->ResidentPage, args...); };
}

} // namespace

void ConnectWindows()
{
    for (const QMetaObject::Connection& connection : std::exchange(made(), {}))
        QObject::disconnect(connection);

    // The log-in and the program's end. Slots of one signal run in the order connected:
    // the picture buttons are placed after the housekeeping, in the width the shown
    // main window has by then.
    link(LoginForm, &TLoginForm::OperatorLoggedIn, &FreeSplash);
    link(LoginForm, &TLoginForm::OperatorLoggedIn, mainForm, &TmainForm::ShowLoggedIn);
    link(LoginForm, &TLoginForm::LoggedIn, mrtxForm, &TmrtxForm::LogInHousekeeping);
    link(LoginForm, &TLoginForm::LoggedIn, mainForm, &TmainForm::PlacePictureButtons);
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
    link(lrxxForm, &TlrxxForm::RecordSaved, mainForm, onPage(&TResidentPage::ResidentRecordSaved));
    link(bltzsForm, &TbltzsForm::ResidentDischarged, mainForm, onPage(&TResidentPage::ResidentDischarged));
    link(yjForm, &TyjForm::PaymentSaved, mainForm, onPage(&TResidentPage::PaymentSaved));
    link(lryhForm, &TlryhForm::ResidentTabChanged, mainForm, onPage(&TResidentPage::ResidentTabChanged));
    link(lrzlForm, &TlrzlForm::ResidentRemoved, mainForm, onPage(&TResidentPage::ResidentRemoved));
    link(restoreForm, &TrestoreForm::DatabaseReplaced, mainForm, onPage(&TResidentPage::DatabaseReplaced));
    link(sjysForm, &TsjysForm::DatabaseReplaced, mainForm, onPage(&TResidentPage::DatabaseReplaced));
    link(sjqlForm, &TsjqlForm::DatabaseReplaced, mainForm, onPage(&TResidentPage::DatabaseReplaced));
    link(lrqjsForm, &TlrqjsForm::LeaveChanged, mainForm, onPage(&TResidentPage::LeaveChanged));
    link(lrqjForm, &TlrqjForm::LeaveChanged, mainForm, onPage(&TResidentPage::LeaveChanged));
    link(lrqjForm, &TlrqjForm::ResidentTabChanged, mainForm, onPage(&TResidentPage::ResidentTabChanged));
    link(lrxxForm, &TlrxxForm::RecordSaved, zxjdForm, &TzxjdForm::ResidentRecordSaved);
    // Every record editor, whichever list it belongs to.
    for (QWidget* window : QApplication::topLevelWidgets())
        link(qobject_cast<RecordEditor*>(window), &RecordEditor::ResidentTabChanged, mainForm,
             onPage(&TResidentPage::ResidentTabChanged));
}

} // namespace wiring
