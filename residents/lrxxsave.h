#pragma once

#include <QString>
#include <QVariantMap>

namespace db {
class Connection;
}

// Saving a resident record: the admission of a new resident into a bed, or the
// rewrite of an existing one. No widgets here; the dialog hands over its values.
namespace residents {

// Whether the chosen bed may take this resident.
struct BedCheck {
    enum class Kind {
        Available, // free, this resident's own slot, or a reservation already taken over
        NoSuchBed, // no such room, or the room has no bed of that number
        Taken,     // another resident lies there
        Reserved,  // an enquiry holds it; the operator may take it over
    };
    Kind kind = Kind::Available;
    qint64 enquiryId = 0; // the reserving enquiry's [编号] (Reserved)
};

// The refusal shown for a bed that cannot be taken (Taken also stands for an
// untaken reservation); empty for an available bed.
QString BedRefusalText(BedCheck::Kind kind);

// The bed state that goes with a resident's state; empty for a state that holds
// no bed (结算 waits for its settlement with the bed already freed; the others have left).
QString BedStateForResident(const QString& residentState);

// A new resident and one back from holiday are on trial; any other keeps his state.
QString StateAfterSave(bool adding, const QString& shownState);

// What the dialog holds when "保存返回" is pressed.
struct ResidentSave {
    bool adding = true;
    // The dialog's values by [老人信息] column: the columns a modification rewrites
    // but [日费用], which is computed. Texts are trimmed here; the two dates are
    // "yyyy-mm-dd" or empty; [月费用] and [床位费] are amounts.
    QVariantMap fields;
    QString contract;   // modifying: the record's [合同号]
    QString shownState; // the state the dialog shows
    QString oldRoom;    // modifying: the bed the record held when opened
    QString oldBed;
    qint64 revokeReservationId = 0; // the enquiry whose reserved bed is taken over
    qint64 convertedEnquiryId = 0;  // the enquiry this admission converts, 0 for none
    QString operatorName;           // [办理人] of a new resident
};

// Whether the bed the save names may take the resident. A state that holds no bed,
// and a modified record without a bed number, need none. A slot with no occupant
// written counts as the resident's own when his record, as opened, names it; a
// slot reserved by `revokeReservationId` counts as available.
BedCheck CheckBed(db::Connection& connection, const ResidentSave& save);

struct SaveResult {
    QString refusal;  // non-empty: nothing was written
    QString contract; // the resident's contract number
    QString state;    // the resident's state after the save
    bool saved() const { return refusal.isEmpty(); }
};

// Writes the record, its relatives and initial fees from the two working tables,
// revokes a reservation taken over, frees the old bed and marks the new one, and
// marks a converted enquiry as admitted, ending its reservation: all or nothing. Database errors throw
// db::DbError with nothing written.
SaveResult SaveResident(db::Connection& connection, const ResidentSave& save);

// Trims leading and trailing spaces and control characters.
QString TrimmedText(const QString& text);

} // namespace residents
