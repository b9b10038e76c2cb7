#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Voiding and deleting a resident from the resident list, without widgets.
namespace residents {

// Only a resident on trial whose admission fees are unpaid may be voided: the
// refusal otherwise.
std::optional<QString> VoidRefusal(const QString& state, bool initialFeesPaid);

// The resident in "作废" (order 9) and the bed freed while its slot still holds
// the contract, in one transaction.
void VoidResident(db::Connection& connection, const QString& contractNo, const QString& room, const QString& bed);

// The contract's rows of the eleven resident tables, the bed while its slot
// still holds the contract, and the resident, all or nothing. Enquiries and
// receipt numbers stay.
void DeleteResident(db::Connection& connection, const QString& contractNo, const QString& room, const QString& bed);

} // namespace residents
