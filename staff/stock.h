#pragma once

#include "platform/system/money.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The goods store without widgets: movements of stock, and how quantities are
// read and shown.
namespace stock {

enum class Direction { In = 1, Out = 2 };

// One stock-in or stock-out document as the dialog holds it.
struct Movement {
    Direction direction = Direction::In;
    QString code; // the picked goods code
    QString name; // copied from the pick
    QString unit; // copied from the pick
    double unitPrice = 0;
    double quantity = 0;
    QString remark;
};

// Quantities and stock stay within ±kQuantityLimit, where nine decimals of them are exact.
constexpr double kQuantityLimit = 1'000'000'000;

// The document total: unit price (three decimals) × quantity, computed in
// decimal and rounded half up to the cent once. None when either is not a
// finite number inside its range, or the total leaves the range of amounts.
std::optional<Money> MovementTotal(double unitPrice, double quantity);

// Why the document cannot be saved as it stands: a price that is not a number
// or beyond the range of amounts, a quantity beyond kQuantityLimit, a total
// beyond the range of amounts. Empty when it can.
QString MovementProblem(const Movement& movement);

// A quantity as typed: digits with at most one point; empty means 1.
// False (and 0) for anything else, such as a pasted "1.2.3".
bool ParseQuantity(const QString& text, double* quantity);

// Stock, prices and quantities in their shortest form ("12.5", "3"), rounded
// so that sums of decimals never show binary noise.
QString NumberText(double value);

// The outcome of a save.
enum class Saved { Stored, ItemGone };

// Writes the document dated today and moves the stock stored at this moment
// (not the one shown at the pick), in one transaction. Nothing is written when
// the item no longer exists. Throws db::DbError, with nothing written, for a
// MovementProblem or a new stock beyond kQuantityLimit.
Saved SaveMovement(db::Connection& connection, const Movement& movement);

} // namespace stock
