/*
 * Pins down what a newly created database contains: its tables with their columns in order, the
 * column defaults, the seeded rows, and the tables that must start empty. The expected names stand
 * in the lists below, and the tests compare them with what SQLite reports, in both directions
 * where an extra entry would matter. A change to the schema or to the function catalogue therefore
 * needs the same change here. The tests create a TestDatabase of their own, so rows that one
 * inserts are not seen by another.
 */
#include "homedata/passwords.h"
#include "tests/support/test_database.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Names are split at single blanks, so a column name may not contain one, and a doubled blank
// would produce an empty name that matches nothing.
struct TableColumns {
    const char* table;
    const char* columns; // in physical order, separated by blanks
};

// Every table with its columns in order, as the grids and working tables expect them.
const TableColumns kTables[] = {
    {"系统参数", "最多床位 退费天数 每日提醒"},
    {"用户信息", "用户名称 联系电话 电子邮箱 公司网址 联系地址"},
    {"操作人员", "操作人员 操作密码"},
    {"工作人员操作权限", "操作人员 系统功能类别 系统功能名称 操作权限"},
    {"操作权限集合表", "系统功能类别 系统功能名称"},
    {"楼宇信息", "楼宇编号 楼宇名称 说明"},
    {"楼层信息", "楼宇编号 楼层编号 楼层名称 主管护工 说明"},
    {"房间信息", "楼宇编号 楼层 房间 类型 朝向 1床 2床 3床 4床 5床 6床 7床 8床 说明 床位数 "
                 "合同1 合同2 合同3 合同4 合同5 合同6 合同7 合同8"},
    {"护理级别信息", "护理级别 管理费 服务费用 床位费 伙食费 合计 说明"},
    {"初始费用信息", "编码 项目 出院退款 金额 说明"},
    {"特殊费用信息", "编码 项目 价格 说明"},
    {"阶段费用信息", "编码 名称 起始日期 截止日期 费用 说明"},
    {"本人成分", "编号 内容"},
    {"部门", "编号 内容"},
    {"房间类型", "编号 内容"},
    {"房间朝向", "编号 内容"},
    {"奖惩类型", "编号 内容"},
    {"媒介渠道", "编号 内容"},
    {"民族", "编号 内容"},
    {"神智情况", "编号 内容"},
    {"事故类别", "编号 内容"},
    {"现金记账项目", "编号 内容"},
    {"信仰", "编号 内容"},
    {"学历", "编号 内容"},
    {"医疗保险", "编号 内容"},
    {"与老人关系", "编号 内容"},
    {"政治面貌", "编号 内容"},
    {"职务", "编号 内容"},
    {"主要疾病", "编号 内容"},
    {"咨询方式", "编号 内容"},
    {"咨询意向", "编号 内容"},
    {"自理情况", "编号 内容"},
    {"老人信息", "合同号 状态 姓名 性别 媒介渠道 入住日期 护理员 楼宇 房间 床位 月费用 日费用 押金合计 床位费 "
                 "民族 出生日期 自理情况 护理级别 成分 信仰 身份证号 户籍 办理人 出院日期 卡号 手机 政治面貌 "
                 "神智 脉搏 血压 过敏药物 主治医院 主要疾病 主治医师 现在病史 医院电话 饮食特点 性格心理 嗜好 "
                 "特殊要求 异常表现 医疗保险 说明 备注 老人余额 最后缴费时间 初始费 顺序 老人亲属"},
    {"老人亲属", "编号 合同号 姓名 关系 联系电话 身份证号 工作单位 住址 备注"},
    {"老人初始费", "合同号 编码 项目 出院退款 金额 有效 说明"},
    {"咨询接待", "编号 状态 咨询日期 咨询人 关系 老人 性别 年龄 自理情况 咨询方式 咨询意向 媒介渠道 计划入住 "
                 "预约房间 床号 入住登记 接待人 联系方式 成分 次数 家庭住址 备注 楼宇 预约撤销"},
    {"来访登记", "编号 合同号 受访老人 楼宇名称 房间号 来访人 证件号码 联系电话 来访人数 来访时间 离开时间 备注 操作员"},
    {"老人请假", "编号 合同号 老人 状态 楼宇 房间 报假日期 销假日期 天数 天数1 说明 办理人 操作日期 退款日期 退款单号"},
    {"老人护理", "编号 合同号 日期 老人 健康情况 护理及用药情况"},
    {"老人事故", "编号 合同号 老人 责任人 时间 事故类型 事故原因"},
    {"老人特殊服务", "编号 合同号 服务日期 老人 状态 服务项目 金额 说明 操作员 操作日期 缴款日期 缴款单号"},
    {"办理退住", "合同号 姓名 性别 退住日期 退住类型 入住日期 楼宇 房间 床位 说明"},
    {"老人缴费明细", "编号 合同号 缴费单号 日期 类型 状态 老人 金额 操作员 说明 费用名称"},
    {"缴费单号", "日期 缴费单号"},
    {"老人现金记账", "编号 合同号 单号 类型 收款日期 结算日期 老人 收款人 项目 应收金额 优惠金额 实收金额 "
                     "现金付款 刷卡付款 老人银行 转账付款 说明"},
    {"老人银行明细", "编号 合同号 老人 清单类型 发生金额 剩余金额 结算方式 存取款人 与老人关系 存取日期 操作员 操作时间"},
    {"员工信息", "编号 状态 姓名 身份证号 性别 出生日期 入职日期 部门 职务 所属楼宇 健康状况 婚姻 电话 学历 专业 "
                 "所持证书 职称 工资 外语水平 备注 毕业院校 户籍所在地 通讯地址"},
    {"员工请假", "编号 员工姓名 请假日期 销假日期 请假事由 说明 操作员 操作日期"},
    {"员工奖惩", "编号 员工姓名 日期 奖惩类型 奖惩原因 金额 说明 操作员 操作日期"},
    {"商品信息", "商品编号 商品名称 规格型号 单位 库存数量 预设进价 预设出价 生产厂商 备注"},
    {"商品进退单", "编号 开单日期 商品编号 商品名称 单位 单价 数量 总金额 备注 进退单"},
    {"临时缴费明细", "序号 类型 状态 金额 说明 原编号 费用名称"},
    {"临时缴费明细1", "序号 类型 状态 金额 说明 原编号 费用名称"},
    {"临时老人亲属", "姓名 关系 联系电话 身份证号 工作单位 住址 备注 写入时间"},
    {"临时初始费", "编码 项目 出院退款 金额 有效 说明 写入时间"},
    {"生日提醒", "合同号 类型 姓名 性别 年龄 生日"},
    {"老人欠费清单", "序号 合同号 老人 性别 楼宇 房间 床位 欠费金额 说明"},
};

// Tables that hold just a number and a text, 编号 and 内容. They are listed in kTables too, and this
// list serves to check that they start empty.
const char* const kDictionaries[] = {
    "本人成分", "部门", "房间类型", "房间朝向",   "奖惩类型", "媒介渠道", "民族",     "神智情况", "事故类别", "现金记账项目",
    "信仰",     "学历", "医疗保险", "与老人关系", "政治面貌", "职务",     "主要疾病", "咨询方式", "咨询意向", "自理情况",
};

// The function names that the permission checks pass.
const char* const kFunctionNames[] = {
    "咨询接待",     "来访登记",     "床位查询",     "老人查询",     "入住管理",     "请假管理",       "特殊服务",
    "办理退住",     "护理记录",     "事故记录",     "生日提醒",     "媒介渠道对比", "费用结算及续费", "备用金缴费",
    "入住缴费",     "退住结款",     "现金记账",     "老人银行清单", "缴费明细查询", "老人欠费清单",   "员工管理",
    "员工请假",     "员工奖惩",     "货品档案",     "入库管理",     "出库管理",     "出入库统计",     "操作权限",
    "数据备份",     "数据恢复",     "数据压缩",     "数据清理",     "老人银行",     "系统设置",       "增加老人信息",
    "修改老人信息", "作废老人信息", "删除老人信息", "增加特殊服务", "修改特殊服务", "删除特殊服务",   "增加请假记录",
    "修改请假记录", "删除请假记录", "增加护理记录", "修改护理记录", "删除护理记录", "增加事故记录",   "修改事故记录",
    "删除事故记录", "增加现金记账", "修改现金记账", "删除现金记账",
};

// Turns a table name into an SQL identifier. SQLite cannot bind a table name as a parameter, so it
// has to be put into the text of the statement.
QString bracketed(const char* name) { return QStringLiteral("[%1]").arg(QString::fromUtf8(name)); }

QStringList columnsOf(db::Connection& connection, const char* table)
{
    db::Statement& info = connection.statement(QStringLiteral("PRAGMA table_info(%1)").arg(bracketed(table)));
    // The statement belongs to the connection and is just borrowed here. Resetting it before and
    // after the loop starts the reading at the first row and leaves no read open.
    info.reset();
    QStringList names;
    while (info.step())
        names << info.columnValue(1).toString();
    info.reset();
    return names;
}

TEST(Schema, EveryTableHasItsColumnsInOrder)
{
    TestDatabase db;
    for (const TableColumns& t : kTables) {
        const QStringList expected = QString::fromUtf8(t.columns).split(QLatin1Char(' '));
        EXPECT_EQ(columnsOf(db.connection, t.table), expected) << t.table;
    }
    // The loop above finds missing or changed tables but not additional ones, which this count
    // does. SQLite creates sqlite_sequence by itself for automatically numbered columns, so it is
    // left out.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name<>'sqlite_sequence'")).toInt(),
        int(std::size(kTables)));
}

TEST(Schema, ARowOfDefaultsFitsEveryTable)
{
    // A writer that leaves columns out gets '' for texts, 0 for numbers and Null for dates.
    TestDatabase db;
    // A column declared not null without a default would make this insert fail, and the message
    // names the table.
    for (const TableColumns& t : kTables)
        EXPECT_NO_THROW(db.exec(QStringLiteral("insert into %1 default values").arg(bracketed(t.table)))) << t.table;
    EXPECT_EQ(db.scalar(QStringLiteral("select [姓名] from [老人信息] where [合同号]=''")).toString(), QString());
    // The insert above made the one row in this table, so no condition is needed.
    EXPECT_TRUE(db.scalar(QStringLiteral("select [入住日期] from [老人信息]")).isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("select [老人余额] from [老人信息]")).toDouble(), 0.0);
    EXPECT_TRUE(db.scalar(QStringLiteral("select [离开时间] from [来访登记]")).isNull());
}

TEST(Schema, SeededSettingsAndCareHome)
{
    TestDatabase db;
    EXPECT_EQ(db.count(QStringLiteral("[系统参数]")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select [最多床位] from [系统参数]")).toInt(), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("select [每日提醒] from [系统参数]")).toInt(), 1);
    // Any positive number of days passes, whereas the bed limit and the reminder above are fixed
    // values.
    EXPECT_GT(db.scalar(QStringLiteral("select [退费天数] from [系统参数]")).toInt(), 0);
    EXPECT_EQ(db.count(QStringLiteral("[用户信息]")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select [用户名称] from [用户信息]")).toString(), QStringLiteral("澄岳养老院"));
}

TEST(Schema, CatalogueHoldsEveryFunctionNameOnce)
{
    TestDatabase db;
    // The total and the check of each name work together: every listed name occurs once and the
    // total equals the length of the list, so the catalogue holds no name that is missing here.
    EXPECT_EQ(db.count(QStringLiteral("[操作权限集合表]")), int(std::size(kFunctionNames)));
    for (const char* name : kFunctionNames) {
        // The parameter is named without the colon that it has in the SQL text.
        const db::Params p{{QStringLiteral("gnmc"), QString::fromUtf8(name)}};
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from [操作权限集合表] where [系统功能名称]=:gnmc"), p).toInt(), 1)
            << name;
        // A function also needs a category. An empty text and Null both fail here, since Null
        // turns into an empty string.
        EXPECT_NE(
            db.scalar(QStringLiteral("select [系统功能类别] from [操作权限集合表] where [系统功能名称]=:gnmc"), p).toString(),
            QString())
            << name;
    }
}

TEST(Schema, SuperUserHasAHashedPassword)
{
    TestDatabase db;
    EXPECT_EQ(db.count(QStringLiteral("[操作人员]")), 1);
    const QString stored = db.scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'")).toString();
    // An Argon2 text contains a random salt and differs from one hashing to the next, so it cannot
    // be compared with a fixed value. The prefix shows the method, and verifying the known
    // password shows that the hash belongs to it.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << qPrintable(stored);
    EXPECT_TRUE(VerifyPassword(stored, TestDatabase::kSuperUserPassword).matches);
    // The super user starts without any rows in the table of permissions, so nothing may rely on
    // finding some there.
    EXPECT_EQ(db.count(QStringLiteral("[工作人员操作权限]")), 0);
}

TEST(Schema, NewDatabaseHasEmptyDictionariesAndTariffs)
{
    TestDatabase db;
    for (const char* table : kDictionaries)
        EXPECT_EQ(db.count(bracketed(table)), 0) << table;
    // Care levels, fees, buildings and rooms also start empty, so tests that need them have to
    // insert their own.
    for (const char* table : {"护理级别信息", "初始费用信息", "特殊费用信息", "阶段费用信息", "楼宇信息", "房间信息"})
        EXPECT_EQ(db.count(bracketed(table)), 0) << table;
}

TEST(Schema, ContractNumberStaysText)
{
    TestDatabase db;
    const QString maxSql = QStringLiteral("select max([合同号]) from [老人信息]");
    // max over an empty table gives one row with Null, not an empty result. Code that derives the
    // next contract number has to handle this case for the first resident.
    EXPECT_TRUE(db.scalar(maxSql).isNull());

    db.exec(QStringLiteral("insert into [老人信息] ([合同号],[姓名]) values(:hth,:xm)"),
            {{QStringLiteral("hth"), QStringLiteral("010001")}, {QStringLiteral("xm"), QStringLiteral("张三")}});
    const QVariant stored = db.scalar(QStringLiteral("select [合同号] from [老人信息]"));
    // A column with numeric affinity would store 010001 as the number 10001 and lose the leading
    // zero. Both the type and the text are checked, and max below must return the zero too.
    EXPECT_EQ(stored.typeId(), QMetaType::QString);
    EXPECT_EQ(stored.toString(), QStringLiteral("010001"));
    EXPECT_EQ(db.scalar(maxSql).toString(), QStringLiteral("010001"));
}

TEST(Schema, DictionaryEntriesAreNumberedInOrder)
{
    TestDatabase db;
    for (const char* entry : {"汉族", "回族"})
        db.exec(QStringLiteral("insert into [民族] ([内容]) values(:nr)"), {{QStringLiteral("nr"), QString::fromUtf8(entry)}});
    // Compares the two numbers with each other rather than with 1 and 2, so just the step of one
    // between consecutive entries matters.
    EXPECT_EQ(db.scalar(QStringLiteral("select [编号] from [民族] where [内容]='回族'")).toInt(),
              db.scalar(QStringLiteral("select [编号] from [民族] where [内容]='汉族'")).toInt() + 1);
}

} // namespace
