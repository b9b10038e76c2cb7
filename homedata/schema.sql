-- Schema of the database file: every table with its columns in their fixed order
-- (grids and working tables reach columns by position). Dates are 'yyyy-mm-dd' text,
-- date-times 'yyyy-mm-dd hh:nn:ss', both Null until filled; blank text is ''; yes/no is 0/1.
-- No unique constraints: the editors test their codes themselves and show their own messages.

-- Settings, operators and facility
CREATE TABLE [系统参数] (
    [最多床位] INTEGER NOT NULL DEFAULT 0,
    [退费天数] INTEGER NOT NULL DEFAULT 0,
    [每日提醒] INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE [用户信息] (
    [用户名称] TEXT NOT NULL DEFAULT '',
    [联系电话] TEXT NOT NULL DEFAULT '',
    [电子邮箱] TEXT NOT NULL DEFAULT '',
    [公司网址] TEXT NOT NULL DEFAULT '',
    [联系地址] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [操作人员] (
    [操作人员] TEXT NOT NULL DEFAULT '',
    [操作密码] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [工作人员操作权限] (
    [操作人员] TEXT NOT NULL DEFAULT '',
    [系统功能类别] TEXT NOT NULL DEFAULT '',
    [系统功能名称] TEXT NOT NULL DEFAULT '',
    [操作权限] INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE [操作权限集合表] (
    [系统功能类别] TEXT NOT NULL DEFAULT '',
    [系统功能名称] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [楼宇信息] (
    [楼宇编号] TEXT NOT NULL DEFAULT '',
    [楼宇名称] TEXT NOT NULL DEFAULT '',
    [说明] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [楼层信息] (
    [楼宇编号] TEXT NOT NULL DEFAULT '',
    [楼层编号] TEXT NOT NULL DEFAULT '',
    [楼层名称] TEXT NOT NULL DEFAULT '',
    [主管护工] TEXT NOT NULL DEFAULT '',
    [说明] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [房间信息] (
    [楼宇编号] TEXT NOT NULL DEFAULT '',
    [楼层] TEXT NOT NULL DEFAULT '',
    [房间] TEXT NOT NULL DEFAULT '',
    [类型] TEXT NOT NULL DEFAULT '',
    [朝向] TEXT NOT NULL DEFAULT '',
    [1床] TEXT NOT NULL DEFAULT '',
    [2床] TEXT NOT NULL DEFAULT '',
    [3床] TEXT NOT NULL DEFAULT '',
    [4床] TEXT NOT NULL DEFAULT '',
    [5床] TEXT NOT NULL DEFAULT '',
    [6床] TEXT NOT NULL DEFAULT '',
    [7床] TEXT NOT NULL DEFAULT '',
    [8床] TEXT NOT NULL DEFAULT '',
    [说明] TEXT NOT NULL DEFAULT '',
    [床位数] INTEGER NOT NULL DEFAULT 0,
    [合同1] TEXT NOT NULL DEFAULT '',
    [合同2] TEXT NOT NULL DEFAULT '',
    [合同3] TEXT NOT NULL DEFAULT '',
    [合同4] TEXT NOT NULL DEFAULT '',
    [合同5] TEXT NOT NULL DEFAULT '',
    [合同6] TEXT NOT NULL DEFAULT '',
    [合同7] TEXT NOT NULL DEFAULT '',
    [合同8] TEXT NOT NULL DEFAULT ''
);
-- Tariffs and dictionaries
CREATE TABLE [护理级别信息] (
    [护理级别] TEXT NOT NULL DEFAULT '',
    [管理费] REAL NOT NULL DEFAULT 0,
    [服务费用] REAL NOT NULL DEFAULT 0,
    [床位费] REAL NOT NULL DEFAULT 0,
    [伙食费] REAL NOT NULL DEFAULT 0,
    [合计] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [初始费用信息] (
    [编码] TEXT NOT NULL DEFAULT '',
    [项目] TEXT NOT NULL DEFAULT '',
    [出院退款] INTEGER NOT NULL DEFAULT 0,
    [金额] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [特殊费用信息] (
    [编码] TEXT NOT NULL DEFAULT '',
    [项目] TEXT NOT NULL DEFAULT '',
    [价格] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [阶段费用信息] (
    [编码] TEXT NOT NULL DEFAULT '',
    [名称] TEXT NOT NULL DEFAULT '',
    [起始日期] TEXT,
    [截止日期] TEXT,
    [费用] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [本人成分] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [部门] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [房间类型] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [房间朝向] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [奖惩类型] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [媒介渠道] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [民族] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [神智情况] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [事故类别] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [现金记账项目] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [信仰] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [学历] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [医疗保险] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [与老人关系] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [政治面貌] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [职务] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [主要疾病] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [咨询方式] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [咨询意向] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [自理情况] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT NOT NULL DEFAULT ''
);
-- Residents
CREATE TABLE [老人信息] (
    [合同号] TEXT NOT NULL DEFAULT '',
    [状态] TEXT NOT NULL DEFAULT '',
    [姓名] TEXT NOT NULL DEFAULT '',
    [性别] TEXT NOT NULL DEFAULT '',
    [媒介渠道] TEXT NOT NULL DEFAULT '',
    [入住日期] TEXT,
    [护理员] TEXT NOT NULL DEFAULT '',
    [楼宇] TEXT NOT NULL DEFAULT '',
    [房间] TEXT NOT NULL DEFAULT '',
    [床位] TEXT NOT NULL DEFAULT '',
    [月费用] REAL NOT NULL DEFAULT 0,
    [日费用] REAL NOT NULL DEFAULT 0,
    [押金合计] REAL NOT NULL DEFAULT 0,
    [床位费] REAL NOT NULL DEFAULT 0,
    [民族] TEXT NOT NULL DEFAULT '',
    [出生日期] TEXT,
    [自理情况] TEXT NOT NULL DEFAULT '',
    [护理级别] TEXT NOT NULL DEFAULT '',
    [成分] TEXT NOT NULL DEFAULT '',
    [信仰] TEXT NOT NULL DEFAULT '',
    [身份证号] TEXT NOT NULL DEFAULT '',
    [户籍] TEXT NOT NULL DEFAULT '',
    [办理人] TEXT NOT NULL DEFAULT '',
    [出院日期] TEXT,
    [卡号] TEXT NOT NULL DEFAULT '',
    [手机] TEXT NOT NULL DEFAULT '',
    [政治面貌] TEXT NOT NULL DEFAULT '',
    [神智] TEXT NOT NULL DEFAULT '',
    [脉搏] TEXT NOT NULL DEFAULT '',
    [血压] TEXT NOT NULL DEFAULT '',
    [过敏药物] TEXT NOT NULL DEFAULT '',
    [主治医院] TEXT NOT NULL DEFAULT '',
    [主要疾病] TEXT NOT NULL DEFAULT '',
    [主治医师] TEXT NOT NULL DEFAULT '',
    [现在病史] TEXT NOT NULL DEFAULT '',
    [医院电话] TEXT NOT NULL DEFAULT '',
    [饮食特点] TEXT NOT NULL DEFAULT '',
    [性格心理] TEXT NOT NULL DEFAULT '',
    [嗜好] TEXT NOT NULL DEFAULT '',
    [特殊要求] TEXT NOT NULL DEFAULT '',
    [异常表现] TEXT NOT NULL DEFAULT '',
    [医疗保险] TEXT NOT NULL DEFAULT '',
    [说明] TEXT NOT NULL DEFAULT '',
    [备注] TEXT NOT NULL DEFAULT '',
    [老人余额] REAL NOT NULL DEFAULT 0,
    [最后缴费时间] TEXT,
    [初始费] INTEGER NOT NULL DEFAULT 0,
    [顺序] INTEGER NOT NULL DEFAULT 0,
    [老人亲属] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人亲属] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [姓名] TEXT NOT NULL DEFAULT '',
    [关系] TEXT NOT NULL DEFAULT '',
    [联系电话] TEXT NOT NULL DEFAULT '',
    [身份证号] TEXT NOT NULL DEFAULT '',
    [工作单位] TEXT NOT NULL DEFAULT '',
    [住址] TEXT NOT NULL DEFAULT '',
    [备注] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人初始费] (
    [合同号] TEXT NOT NULL DEFAULT '',
    [编码] TEXT NOT NULL DEFAULT '',
    [项目] TEXT NOT NULL DEFAULT '',
    [出院退款] INTEGER NOT NULL DEFAULT 0,
    [金额] REAL NOT NULL DEFAULT 0,
    [有效] INTEGER NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [咨询接待] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [状态] TEXT NOT NULL DEFAULT '',
    [咨询日期] TEXT,
    [咨询人] TEXT NOT NULL DEFAULT '',
    [关系] TEXT NOT NULL DEFAULT '',
    [老人] TEXT NOT NULL DEFAULT '',
    [性别] TEXT NOT NULL DEFAULT '',
    [年龄] TEXT NOT NULL DEFAULT '',
    [自理情况] TEXT NOT NULL DEFAULT '',
    [咨询方式] TEXT NOT NULL DEFAULT '',
    [咨询意向] TEXT NOT NULL DEFAULT '',
    [媒介渠道] TEXT NOT NULL DEFAULT '',
    [计划入住] TEXT,
    [预约房间] TEXT NOT NULL DEFAULT '',
    [床号] TEXT NOT NULL DEFAULT '',
    [入住登记] TEXT,
    [接待人] TEXT NOT NULL DEFAULT '',
    [联系方式] TEXT NOT NULL DEFAULT '',
    [成分] TEXT NOT NULL DEFAULT '',
    [次数] INTEGER NOT NULL DEFAULT 0,
    [家庭住址] TEXT NOT NULL DEFAULT '',
    [备注] TEXT NOT NULL DEFAULT '',
    [楼宇] TEXT NOT NULL DEFAULT '',
    [预约撤销] INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE [来访登记] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [受访老人] TEXT NOT NULL DEFAULT '',
    [楼宇名称] TEXT NOT NULL DEFAULT '',
    [房间号] TEXT NOT NULL DEFAULT '',
    [来访人] TEXT NOT NULL DEFAULT '',
    [证件号码] TEXT NOT NULL DEFAULT '',
    [联系电话] TEXT NOT NULL DEFAULT '',
    [来访人数] TEXT NOT NULL DEFAULT '',
    [来访时间] TEXT,
    [离开时间] TEXT,
    [备注] TEXT NOT NULL DEFAULT '',
    [操作员] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人请假] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [老人] TEXT NOT NULL DEFAULT '',
    [状态] TEXT NOT NULL DEFAULT '',
    [楼宇] TEXT NOT NULL DEFAULT '',
    [房间] TEXT NOT NULL DEFAULT '',
    [报假日期] TEXT,
    [销假日期] TEXT,
    [天数] TEXT NOT NULL DEFAULT '',
    [天数1] INTEGER NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT '',
    [办理人] TEXT NOT NULL DEFAULT '',
    [操作日期] TEXT,
    [退款日期] TEXT,
    [退款单号] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人护理] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [日期] TEXT,
    [老人] TEXT NOT NULL DEFAULT '',
    [健康情况] TEXT NOT NULL DEFAULT '',
    [护理及用药情况] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人事故] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [老人] TEXT NOT NULL DEFAULT '',
    [责任人] TEXT NOT NULL DEFAULT '',
    [时间] TEXT,
    [事故类型] TEXT NOT NULL DEFAULT '',
    [事故原因] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人特殊服务] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [服务日期] TEXT,
    [老人] TEXT NOT NULL DEFAULT '',
    [状态] TEXT NOT NULL DEFAULT '',
    [服务项目] TEXT NOT NULL DEFAULT '',
    [金额] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT '',
    [操作员] TEXT NOT NULL DEFAULT '',
    [操作日期] TEXT,
    [缴款日期] TEXT,
    [缴款单号] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [办理退住] (
    [合同号] TEXT NOT NULL DEFAULT '',
    [姓名] TEXT NOT NULL DEFAULT '',
    [性别] TEXT NOT NULL DEFAULT '',
    [退住日期] TEXT,
    [退住类型] TEXT NOT NULL DEFAULT '',
    [入住日期] TEXT,
    [楼宇] TEXT NOT NULL DEFAULT '',
    [房间] TEXT NOT NULL DEFAULT '',
    [床位] TEXT NOT NULL DEFAULT '',
    [说明] TEXT NOT NULL DEFAULT ''
);
-- Fees and accounts
CREATE TABLE [老人缴费明细] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [缴费单号] TEXT NOT NULL DEFAULT '',
    [日期] TEXT,
    [类型] TEXT NOT NULL DEFAULT '',
    [状态] TEXT NOT NULL DEFAULT '',
    [老人] TEXT NOT NULL DEFAULT '',
    [金额] REAL NOT NULL DEFAULT 0,
    [操作员] TEXT NOT NULL DEFAULT '',
    [说明] TEXT NOT NULL DEFAULT '',
    [费用名称] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [缴费单号] (
    [日期] TEXT,
    [缴费单号] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人现金记账] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [单号] TEXT NOT NULL DEFAULT '',
    [类型] TEXT NOT NULL DEFAULT '',
    [收款日期] TEXT,
    [结算日期] TEXT,
    [老人] TEXT NOT NULL DEFAULT '',
    [收款人] TEXT NOT NULL DEFAULT '',
    [项目] TEXT NOT NULL DEFAULT '',
    [应收金额] REAL NOT NULL DEFAULT 0,
    [优惠金额] REAL NOT NULL DEFAULT 0,
    [实收金额] REAL NOT NULL DEFAULT 0,
    [现金付款] REAL NOT NULL DEFAULT 0,
    [刷卡付款] REAL NOT NULL DEFAULT 0,
    [老人银行] REAL NOT NULL DEFAULT 0,
    [转账付款] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人银行明细] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT NOT NULL DEFAULT '',
    [老人] TEXT NOT NULL DEFAULT '',
    [清单类型] TEXT NOT NULL DEFAULT '',
    [发生金额] REAL NOT NULL DEFAULT 0,
    [剩余金额] REAL NOT NULL DEFAULT 0,
    [结算方式] TEXT NOT NULL DEFAULT '',
    [存取款人] TEXT NOT NULL DEFAULT '',
    [与老人关系] TEXT NOT NULL DEFAULT '',
    [存取日期] TEXT,
    [操作员] TEXT NOT NULL DEFAULT '',
    [操作时间] TEXT
);
-- Staff and stock
CREATE TABLE [员工信息] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [状态] TEXT NOT NULL DEFAULT '',
    [姓名] TEXT NOT NULL DEFAULT '',
    [身份证号] TEXT NOT NULL DEFAULT '',
    [性别] TEXT NOT NULL DEFAULT '',
    [出生日期] TEXT,
    [入职日期] TEXT,
    [部门] TEXT NOT NULL DEFAULT '',
    [职务] TEXT NOT NULL DEFAULT '',
    [所属楼宇] TEXT NOT NULL DEFAULT '',
    [健康状况] TEXT NOT NULL DEFAULT '',
    [婚姻] TEXT NOT NULL DEFAULT '',
    [电话] TEXT NOT NULL DEFAULT '',
    [学历] TEXT NOT NULL DEFAULT '',
    [专业] TEXT NOT NULL DEFAULT '',
    [所持证书] TEXT NOT NULL DEFAULT '',
    [职称] TEXT NOT NULL DEFAULT '',
    [工资] REAL NOT NULL DEFAULT 0,
    [外语水平] TEXT NOT NULL DEFAULT '',
    [备注] TEXT NOT NULL DEFAULT '',
    [毕业院校] TEXT NOT NULL DEFAULT '',
    [户籍所在地] TEXT NOT NULL DEFAULT '',
    [通讯地址] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [员工请假] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [员工姓名] TEXT NOT NULL DEFAULT '',
    [请假日期] TEXT,
    [销假日期] TEXT,
    [请假事由] TEXT NOT NULL DEFAULT '',
    [说明] TEXT NOT NULL DEFAULT '',
    [操作员] TEXT NOT NULL DEFAULT '',
    [操作日期] TEXT
);
CREATE TABLE [员工奖惩] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [员工姓名] TEXT NOT NULL DEFAULT '',
    [日期] TEXT,
    [奖惩类型] TEXT NOT NULL DEFAULT '',
    [奖惩原因] TEXT NOT NULL DEFAULT '',
    [金额] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT '',
    [操作员] TEXT NOT NULL DEFAULT '',
    [操作日期] TEXT
);
CREATE TABLE [商品信息] (
    [商品编号] TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    [商品名称] TEXT NOT NULL DEFAULT '',
    [规格型号] TEXT NOT NULL DEFAULT '',
    [单位] TEXT NOT NULL DEFAULT '',
    [库存数量] REAL NOT NULL DEFAULT 0,
    [预设进价] REAL NOT NULL DEFAULT 0,
    [预设出价] REAL NOT NULL DEFAULT 0,
    [生产厂商] TEXT NOT NULL DEFAULT '',
    [备注] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [商品进退单] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [开单日期] TEXT,
    [商品编号] TEXT NOT NULL DEFAULT '',
    [商品名称] TEXT NOT NULL DEFAULT '',
    [单位] TEXT NOT NULL DEFAULT '',
    [单价] REAL NOT NULL DEFAULT 0,
    [数量] REAL NOT NULL DEFAULT 0,
    [总金额] REAL NOT NULL DEFAULT 0,
    [备注] TEXT NOT NULL DEFAULT '',
    [进退单] INTEGER NOT NULL DEFAULT 0
);
-- Working tables: emptied and refilled by the program, written by position
CREATE TABLE [临时缴费明细] (
    [序号] INTEGER NOT NULL DEFAULT 0,
    [类型] TEXT NOT NULL DEFAULT '',
    [状态] TEXT NOT NULL DEFAULT '',
    [金额] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT '',
    [原编号] INTEGER NOT NULL DEFAULT 0,
    [费用名称] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [临时缴费明细1] (
    [序号] INTEGER NOT NULL DEFAULT 0,
    [类型] TEXT NOT NULL DEFAULT '',
    [状态] TEXT NOT NULL DEFAULT '',
    [金额] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT '',
    [原编号] INTEGER NOT NULL DEFAULT 0,
    [费用名称] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [临时老人亲属] (
    [姓名] TEXT NOT NULL DEFAULT '',
    [关系] TEXT NOT NULL DEFAULT '',
    [联系电话] TEXT NOT NULL DEFAULT '',
    [身份证号] TEXT NOT NULL DEFAULT '',
    [工作单位] TEXT NOT NULL DEFAULT '',
    [住址] TEXT NOT NULL DEFAULT '',
    [备注] TEXT NOT NULL DEFAULT '',
    [写入时间] TEXT
);
CREATE TABLE [临时初始费] (
    [编码] TEXT NOT NULL DEFAULT '',
    [项目] TEXT NOT NULL DEFAULT '',
    [出院退款] INTEGER NOT NULL DEFAULT 0,
    [金额] REAL NOT NULL DEFAULT 0,
    [有效] INTEGER NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT '',
    [写入时间] TEXT
);
CREATE TABLE [生日提醒] (
    [合同号] TEXT NOT NULL DEFAULT '',
    [类型] TEXT NOT NULL DEFAULT '',
    [姓名] TEXT NOT NULL DEFAULT '',
    [性别] TEXT NOT NULL DEFAULT '',
    [年龄] INTEGER NOT NULL DEFAULT 0,
    [生日] TEXT NOT NULL DEFAULT ''
);
CREATE TABLE [老人欠费清单] (
    [序号] INTEGER NOT NULL DEFAULT 0,
    [合同号] TEXT NOT NULL DEFAULT '',
    [老人] TEXT NOT NULL DEFAULT '',
    [性别] TEXT NOT NULL DEFAULT '',
    [楼宇] TEXT NOT NULL DEFAULT '',
    [房间] TEXT NOT NULL DEFAULT '',
    [床位] TEXT NOT NULL DEFAULT '',
    [欠费金额] REAL NOT NULL DEFAULT 0,
    [说明] TEXT NOT NULL DEFAULT ''
);

-- Per-resident lookups and the date-range lists
CREATE INDEX [老人信息_合同号] ON [老人信息] ([合同号]);
CREATE INDEX [老人信息_状态] ON [老人信息] ([状态]);
CREATE INDEX [老人信息_入住日期] ON [老人信息] ([入住日期]);
CREATE INDEX [老人亲属_合同号] ON [老人亲属] ([合同号]);
CREATE INDEX [老人初始费_合同号] ON [老人初始费] ([合同号]);
CREATE INDEX [咨询接待_咨询日期] ON [咨询接待] ([咨询日期]);
CREATE INDEX [来访登记_合同号] ON [来访登记] ([合同号]);
CREATE INDEX [来访登记_来访时间] ON [来访登记] ([来访时间]);
CREATE INDEX [老人请假_合同号_状态] ON [老人请假] ([合同号], [状态]);
CREATE INDEX [老人请假_报假日期] ON [老人请假] ([报假日期]);
CREATE INDEX [老人护理_合同号] ON [老人护理] ([合同号]);
CREATE INDEX [老人护理_日期] ON [老人护理] ([日期]);
CREATE INDEX [老人事故_合同号] ON [老人事故] ([合同号]);
CREATE INDEX [老人事故_时间] ON [老人事故] ([时间]);
CREATE INDEX [老人特殊服务_合同号_状态] ON [老人特殊服务] ([合同号], [状态]);
CREATE INDEX [老人特殊服务_服务日期] ON [老人特殊服务] ([服务日期]);
CREATE INDEX [办理退住_合同号] ON [办理退住] ([合同号]);
CREATE INDEX [老人缴费明细_合同号_状态] ON [老人缴费明细] ([合同号], [状态]);
CREATE INDEX [老人缴费明细_合同号_费用名称] ON [老人缴费明细] ([合同号], [费用名称]);
CREATE INDEX [老人缴费明细_日期] ON [老人缴费明细] ([日期]);
CREATE INDEX [缴费单号_日期] ON [缴费单号] ([日期]);
CREATE INDEX [老人现金记账_合同号] ON [老人现金记账] ([合同号]);
CREATE INDEX [老人现金记账_收款日期] ON [老人现金记账] ([收款日期]);
CREATE INDEX [老人银行明细_合同号] ON [老人银行明细] ([合同号]);
CREATE INDEX [老人银行明细_操作时间] ON [老人银行明细] ([操作时间]);
CREATE INDEX [员工请假_请假日期] ON [员工请假] ([请假日期]);
CREATE INDEX [员工奖惩_日期] ON [员工奖惩] ([日期]);
CREATE INDEX [商品进退单_开单日期] ON [商品进退单] ([开单日期]);
CREATE INDEX [商品进退单_商品编号] ON [商品进退单] ([商品编号]);
CREATE INDEX [工作人员操作权限_操作人员] ON [工作人员操作权限] ([操作人员], [系统功能名称]);
-- Unique indexes last: a compaction recreates them after the others.
CREATE UNIQUE INDEX [商品信息_商品编号] ON [商品信息] ([商品编号]);

-- Seeded rows. The super user is added with its hashed password when the file is created.
INSERT INTO [系统参数] ([最多床位], [退费天数], [每日提醒]) VALUES (4, 3, 1);
INSERT INTO [用户信息] ([用户名称]) VALUES ('澄岳养老院');

-- The permission catalogue, grouped by the menu that holds each command
INSERT INTO [操作权限集合表] ([系统功能类别], [系统功能名称]) VALUES
    ('接待管理', '咨询接待'),
    ('接待管理', '来访登记'),
    ('接待管理', '床位查询'),
    ('接待管理', '老人查询'),
    ('老人管理', '入住管理'),
    ('老人管理', '请假管理'),
    ('老人管理', '特殊服务'),
    ('老人管理', '办理退住'),
    ('老人管理', '护理记录'),
    ('老人管理', '事故记录'),
    ('老人管理', '生日提醒'),
    ('老人管理', '媒介渠道对比'),
    ('收费管理', '费用结算及续费'),
    ('收费管理', '备用金缴费'),
    ('收费管理', '入住缴费'),
    ('收费管理', '退住结款'),
    ('收费管理', '现金记账'),
    ('收费管理', '老人银行清单'),
    ('收费管理', '缴费明细查询'),
    ('收费管理', '老人欠费清单'),
    ('护理员管理', '员工管理'),
    ('护理员管理', '员工请假'),
    ('护理员管理', '员工奖惩'),
    ('库存管理', '货品档案'),
    ('库存管理', '入库管理'),
    ('库存管理', '出库管理'),
    ('库存管理', '出入库统计'),
    ('系统维护', '操作权限'),
    ('系统维护', '数据备份'),
    ('系统维护', '数据恢复'),
    ('系统维护', '数据压缩'),
    ('系统维护', '数据清理'),
    ('收费管理', '老人银行'),
    ('系统维护', '系统设置'),
    ('老人信息', '增加老人信息'),
    ('老人信息', '修改老人信息'),
    ('老人信息', '作废老人信息'),
    ('老人信息', '删除老人信息'),
    ('老人记录', '增加特殊服务'),
    ('老人记录', '修改特殊服务'),
    ('老人记录', '删除特殊服务'),
    ('老人记录', '增加请假记录'),
    ('老人记录', '修改请假记录'),
    ('老人记录', '删除请假记录'),
    ('老人记录', '增加护理记录'),
    ('老人记录', '修改护理记录'),
    ('老人记录', '删除护理记录'),
    ('老人记录', '增加事故记录'),
    ('老人记录', '修改事故记录'),
    ('老人记录', '删除事故记录'),
    ('老人记录', '增加现金记账'),
    ('老人记录', '修改现金记账'),
    ('老人记录', '删除现金记账');
