/*
 * Keeps the session values in one state object that is created on first use and shared by all
 * callers. The getters return copies, so a value read earlier does not follow a later change.
 */
#include "homedata/session.h"

namespace session {
namespace {

struct State {
    QString currentOperator;
    QString facilityName;
    int maxBedsPerRoom = 4;
};

// Until a setter runs, both texts are empty and the bed count is 4.
State& state()
{
    static State s;
    return s;
}

} // namespace

QString CurrentOperator() { return state().currentOperator; }
void SetCurrentOperator(const QString& name) { state().currentOperator = name; }

QString FacilityName() { return state().facilityName; }
void SetFacilityName(const QString& name) { state().facilityName = name; }

int MaxBedsPerRoom() { return state().maxBedsPerRoom; }
void SetMaxBedsPerRoom(int beds) { state().maxBedsPerRoom = beds; }

} // namespace session
