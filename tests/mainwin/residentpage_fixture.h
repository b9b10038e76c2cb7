#pragma once

#include "admin/login.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "platform/system/clock.h"
#include "platform/widgets/dbgrid.h"
#include "residents/lrxx.h"
#include "residents/residentstate.h"
#include "tests/admin/program_fixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <map>

// The whole program over a fresh database on 15 March 2024, the super user
// logged in, and the resident page at hand.
class ResidentPageTest : public ProgramTest {
protected:
    void SetUp() override
    {
        sys::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
        start();
        session::SetCurrentOperator(QStringLiteral("超级用户"));
        page = mainForm->ResidentPage;
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        sys::setFixedNow({});
    }

    // A resident row: the contract number, the state (with its sort number) and further columns.
    void addResident(const QString& contractNo, const QString& state, const QVariantMap& columns = {})
    {
        QVariantMap row = columns;
        row[QStringLiteral("合同号")] = contractNo;
        row[QStringLiteral("状态")] = state;
        row[QStringLiteral("顺序")] = ResidentStateOrder(state);
        QStringList names;
        QStringList params;
        db::Params values;
        int n = 0;
        for (auto it = row.cbegin(); it != row.cend(); ++it, ++n) {
            names.append(QLatin1Char('[') + it.key() + QLatin1Char(']'));
            params.append(QStringLiteral(":p%1").arg(n));
            values.insert(QStringLiteral("p%1").arg(n), it.value());
        }
        database.exec(QStringLiteral("insert into [老人信息] (%1) values (%2)").arg(names.join(','), params.join(',')), values);
    }
    // Finds the resident through the page's search box and selects him.
    void select(const QString& contractNo)
    {
        page->Edit1->setText(contractNo);
        ASSERT_TRUE(wexarDMForm->ADODS_listlrxx.locate(QStringLiteral("合同号"), contractNo));
        page->BitBtn14->click();
    }
    QStringList listedContracts() const
    {
        const db::Dataset& list = wexarDMForm->ADODS_listlrxx;
        QStringList contracts;
        for (int row = 0; list.isOpen() && row < list.recordCount(); ++row)
            contracts.append(list.valueAt(row, QStringLiteral("合同号")).toString());
        return contracts;
    }
    QToolButton* button(int number) const { return page->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(number)); }
    // The numbers of the given buttons that are enabled.
    QList<int> enabledAmong(const QList<int>& numbers) const
    {
        QList<int> on;
        for (int n : numbers)
            if (button(n)->isEnabled())
                on.append(n);
        return on;
    }
    // Rows of a table as "a|b|c" lines, in its own order.
    QStringList rows(const QString& sql)
    {
        db::Dataset query(&database.connection);
        query.setSql(sql);
        query.open();
        QStringList lines;
        for (int r = 0; r < query.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < query.fieldCount(); ++c) {
                const QVariant v = query.valueAt(r, c);
                cells.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            }
            lines.append(cells.join('|'));
        }
        return lines;
    }

    // The five fee buttons and the twenty tab buttons the resident's state switches.
    static inline const QList<int> kSwitched{1,  2,  3,  5,  6,  34, 35, 36, 37, 8,  9,  10, 11,
                                             12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25};

    TResidentPage* page = nullptr;
    std::map<QString, std::function<void()>>& onShow = script.onShow;
};
