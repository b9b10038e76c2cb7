#pragma once

#include <QString>

namespace db {
class Connection;
}

// The contract number of a new resident: the largest in use plus one, at least six
// digits with leading zeros; "010001" only on an empty table.
QString NextContractNumber(db::Connection& connection);
