-- The rights tree of a new house (kovarin_right).
--
-- Read by the rights check of every program with a sign-in (frontcounter, hostdesk, masterdata,
-- insightdesk, storekeeper, cellarkeeper, memberdesk, accessdesk, kitchendesk, passdesk), by the
-- sign-in's entry check of insightdesk, cellarkeeper, kitchendesk and passdesk, and by accessdesk's
-- grant trees (the rights of a user, the rights of a user group). printhub, handheldhub and
-- mallupload check no right and have no rows here.
--
-- Layout: one top right per program (parent "rt00"), and under it, as its children, the fixed right
-- codes that program checks. A grant reaches every right below it, so granting a program's top right
-- to a user or a user group grants the whole program, its entry check included. lumora-db grants
-- every row of this table, the top rights too, to the administrator "admin" that it creates.
--
-- Codes: the codes the programs check are fixed and lie between rt000004 and rt000145. The top
-- rights take the separate range rt900001 to rt900010. Since a new right made in the rights
-- editor gets one more than the highest code, rights the administrator adds later get rt900011 and
-- up, so neither they nor the top rights can ever take a code that a program checks, also one that
-- a later program might check above rt000145.
--
-- A code that two programs check sits once, under the program whose function it is; rtdesc names
-- the other program. rtname is, where the program has a refusal for the right, the text between
-- "您没有" and "的权限！" of that refusal (two refusals of one code joined by "和").
--
-- Codes each program checks:
--   frontcounter  rt000004 rt000056 rt000057 rt000066 rt000067 rt000068 rt000069 rt000071 rt000072
--                 rt000073 rt000092 rt000121 rt000123 rt000126 rt000128
--   hostdesk      rt000078 rt000079 rt000127; and frontcounter's rt000004 (checkout in its bill
--                 window), rt000066 (cancel a line), rt000067 (gift), rt000123 and rt000126 (its
--                 reservation query; rt000126 also its reservation form), rt000092 (its reservation
--                 query, built from frontcounter's), rt000128 (register a caller as member)
--   masterdata    rt000039 rt000041 rt000042 rt000043 rt000044 rt000045 rt000047 rt000059 rt000060
--                 rt000061 rt000074 rt000081 rt000084 rt000085 rt000086 rt000087 rt000088 rt000089
--                 rt000090
--   insightdesk   rt000031 rt000048 rt000049 rt000051 rt000052 rt000054 rt000091 rt000118 in its
--                 menu; entry (any one): rt000030 rt000031 rt000048 rt000049 rt000051 rt000052
--                 rt000054 rt000091
--   storekeeper   rt000007 rt000008 rt000009 rt000033 rt000034 rt000038 rt000093 rt000112 rt000116
--                 rt000119 rt000130 rt000131 rt000133 rt000134 rt000135 rt000136 rt000138 rt000139
--                 rt000140 rt000141
--   cellarkeeper  rt000142 rt000143 rt000144 rt000145 in its menu and forms; entry (any one): rt000005
--                 rt000035 rt000037 rt000064, and storekeeper's rt000007 rt000008 rt000009 rt000033
--                 rt000034 rt000038 rt000093 rt000119
--   memberdesk    rt000021 rt000022 rt000023 rt000032
--   accessdesk    rt000027 rt000028 rt000029 (which menus its main window shows)
--   kitchendesk   rt000107 rt000108; entry (any one): rt000106 rt000107 rt000108
--   passdesk      rt000083 rt000105 rt000129; entry (any one): rt000075 rt000083 rt000105

-- Top rights, one per program.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900001', 'rt00', 'frontcounter 前台收银', 'frontcounter：本程序的全部权限');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900002', 'rt00', 'hostdesk 前台接待', 'hostdesk：本程序自有的权限；它还检查 frontcounter 之下的结帐、退菜、赠送商品、预定开台、预定点菜、取消预定和加入会员');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900003', 'rt00', 'passdesk 划菜', 'passdesk：本程序的全部权限');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900004', 'rt00', 'kitchendesk 后厨上菜', 'kitchendesk：本程序的全部权限');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900005', 'rt00', 'memberdesk 会员', 'memberdesk：本程序的全部权限');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900006', 'rt00', 'storekeeper 库房', 'storekeeper：本程序的全部权限');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900007', 'rt00', 'cellarkeeper 酒水库房', 'cellarkeeper：进入本程序（它的进入权限另有 storekeeper 之下的入库、调拨、盘点、退货、损耗、库存报表、出库、销售出库管理）');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900008', 'rt00', 'masterdata 基础资料', 'masterdata：本程序的全部权限');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900009', 'rt00', 'accessdesk 用户和权限', 'accessdesk：本程序的全部权限');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt900010', 'rt00', 'insightdesk 经理报表', 'insightdesk：本程序的全部权限');

-- frontcounter: table-map menu, main-window buttons, bill window, checkout, reservation query,
-- bill query and restore. hostdesk checks some of them too (see rtdesc).
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000004', 'rt900001', '结帐', 'frontcounter；hostdesk 点菜窗的结帐亦检查');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000056', 'rt900001', '帐单查询', 'frontcounter');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000057', 'rt900001', '恢复帐单', 'frontcounter');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000066', 'rt900001', '退菜', 'frontcounter；hostdesk 点菜窗的取消商品亦检查');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000067', 'rt900001', '赠送商品', 'frontcounter；hostdesk 点菜窗的赠送和取消赠送亦检查');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000068', 'rt900001', '时实观测', 'frontcounter');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000069', 'rt900001', '收银报表和销售报表', 'frontcounter：主窗口的收银报表和销售报表菜单');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000071', 'rt900001', '拖动图标', 'frontcounter');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000072', 'rt900001', '保存图标', 'frontcounter');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000073', 'rt900001', '刷新台位', 'frontcounter：台位图的自动刷新开关');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000092', 'rt900001', '取消预定', 'frontcounter：预定查询窗；hostdesk 的预定查询窗同源');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000121', 'rt900001', '预定查询', 'frontcounter');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000123', 'rt900001', '预定开台', 'frontcounter：预定查询窗；hostdesk 的预定查询窗亦检查');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000126', 'rt900001', '预定点菜', 'frontcounter：预定查询窗；hostdesk 的预定查询窗和预订单（确认并点菜）亦检查');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000128', 'rt900001', '加入会员', 'frontcounter：结帐窗和会员查询；hostdesk 来电显示的加入会员亦检查');

-- hostdesk: main window and caller-ID log.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000078', 'rt900002', '预定', 'hostdesk：台位图和来电显示的预定');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000079', 'rt900002', '预定查询', 'hostdesk');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000127', 'rt900002', '来电显示', 'hostdesk');

-- passdesk: entry and crossing-off window.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000075', 'rt900003', '进入passdesk', 'passdesk：进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000083', 'rt900003', '设置', 'passdesk：划菜的传菜部和类别设置；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000105', 'rt900003', '划菜', 'passdesk；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000129', 'rt900003', '取消划菜', 'passdesk');

-- kitchendesk: entry and its two forms.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000106', 'rt900004', '进入kitchendesk', 'kitchendesk：进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000107', 'rt900004', '标准上菜时间管理', 'kitchendesk；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000108', 'rt900004', '后厨上菜统计', 'kitchendesk；亦为进入权限之一');

-- memberdesk: main-window menu.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000021', 'rt900005', '进入会员管理', 'memberdesk');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000022', 'rt900005', '进入会员类型', 'memberdesk');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000023', 'rt900005', '进入会员卡类型', 'memberdesk');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000032', 'rt900005', '进入积分兑换类型', 'memberdesk');

-- storekeeper: main-window menu and the purchasing window. cellarkeeper admits a user who holds
-- one of eight of them (see rtdesc).
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000007', 'rt900006', '入库管理', 'storekeeper：入库管理和入库查询；亦为 cellarkeeper 的进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000008', 'rt900006', '调拨管理', 'storekeeper：调拨管理和调拨查询；亦为 cellarkeeper 的进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000009', 'rt900006', '盘点管理', 'storekeeper：盘点管理和盘点查询；亦为 cellarkeeper 的进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000033', 'rt900006', '退货管理', 'storekeeper：退货管理和退货查询；亦为 cellarkeeper 的进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000034', 'rt900006', '损耗管理', 'storekeeper：损耗管理和损耗查询；亦为 cellarkeeper 的进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000038', 'rt900006', '库存报表', 'storekeeper：库房台帐；亦为 cellarkeeper 的进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000093', 'rt900006', '出库管理', 'storekeeper：出库管理和出库查询；亦为 cellarkeeper 的进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000112', 'rt900006', '付款管理', 'storekeeper：采购管理窗的付款');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000116', 'rt900006', '付款查询', 'storekeeper：采购管理窗的付款查询');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000119', 'rt900006', '销售出库管理', 'storekeeper：销售出库管理和销售出库查询；亦为 cellarkeeper 的进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000130', 'rt900006', '采购管理', 'storekeeper：供应商和应付款');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000131', 'rt900006', '结算管理', 'storekeeper：结算管理和结算查询');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000133', 'rt900006', '倒推出库管理', 'storekeeper：倒推出库管理和倒推出库查询');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000134', 'rt900006', '对帐报表', 'storekeeper：各类对帐报表');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000135', 'rt900006', '付款报表', 'storekeeper：未付款报表和已付款报表');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000136', 'rt900006', '实时库存', 'storekeeper');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000138', 'rt900006', '商品管理', 'storekeeper：库房的商品类别和商品');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000139', 'rt900006', '库房管理', 'storekeeper：用户的库房和共享库房');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000140', 'rt900006', '供应商类别管理', 'storekeeper');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000141', 'rt900006', '结算时间设置', 'storekeeper');

-- cellarkeeper: entry codes of its own.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000005', 'rt900007', '进入cellarkeeper（一）', 'cellarkeeper：进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000035', 'rt900007', '进入cellarkeeper（二）', 'cellarkeeper：进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000037', 'rt900007', '进入cellarkeeper（三）', 'cellarkeeper：进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000064', 'rt900007', '进入cellarkeeper（四）', 'cellarkeeper：进入权限之一');
-- cellarkeeper: its functions (a group holding rt900007 has them through the tree; lumora-db create
-- grants them on an existing database to every group that holds one of the program's entry codes).
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000142', 'rt900007', '酒水入库', 'cellarkeeper：单据录入（酒水入库和酒水退库）和单据查询的复制');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000143', 'rt900007', '酒水单据作废', 'cellarkeeper：单据查询和盘点查询的作废');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000144', 'rt900007', '酒水盘点', 'cellarkeeper：盘点管理和盘点查询');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000145', 'rt900007', '酒水库房维护', 'cellarkeeper：库房维护和类别维护');

-- masterdata: main-window menu.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000039', 'rt900008', '进入商品管理', 'masterdata：商品');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000041', 'rt900008', '进入打印机管理', 'masterdata：打印机');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000042', 'rt900008', '进入部门管理', 'masterdata：出品部门');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000043', 'rt900008', '进入传菜部管理', 'masterdata：传菜部');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000044', 'rt900008', '进入区域管理', 'masterdata：区域管理和区域分组');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000045', 'rt900008', '进入台位管理', 'masterdata：台位和台位默认商品');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000047', 'rt900008', '进入企业信息管理', 'masterdata：企业信息');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000059', 'rt900008', '进入退菜原因', 'masterdata');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000060', 'rt900008', '进入做法管理', 'masterdata');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000061', 'rt900008', '进入单位管理', 'masterdata');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000074', 'rt900008', '台位方案', 'masterdata：PC台位方案');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000081', 'rt900008', '转移至历史库', 'masterdata：数据转移');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000084', 'rt900008', '进入商品类别', 'masterdata：商品类别和类别分组');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000085', 'rt900008', '进入单据设置', 'masterdata：各类单据的打印设置');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000086', 'rt900008', '进入PDA台位方案管理', 'masterdata：PDA台位方案');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000087', 'rt900008', '进入赠送原因', 'masterdata');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000088', 'rt900008', '进入折扣管理', 'masterdata');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000089', 'rt900008', '进入促销类别管理', 'masterdata：促销类别（菜单项隐藏）');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000090', 'rt900008', '进入促销管理', 'masterdata：促销商品类别');

-- accessdesk: the menus its main window shows.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000027', 'rt900009', '组织机构', 'accessdesk：组织机构菜单');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000028', 'rt900009', '用户管理', 'accessdesk：用户管理菜单');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000029', 'rt900009', '用户组管理', 'accessdesk：用户组管理菜单');

-- insightdesk: entry and main-window menu.
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000030', 'rt900010', '进入insightdesk', 'insightdesk：进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000031', 'rt900010', '查看销售报表', 'insightdesk：销售报表菜单；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000048', 'rt900010', '查看排行报表', 'insightdesk：排行报表菜单；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000049', 'rt900010', '查看收银报表', 'insightdesk：收银报表菜单；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000051', 'rt900010', '查看会员报表', 'insightdesk：会员报表菜单；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000052', 'rt900010', '查看管理报表', 'insightdesk：管理报表菜单；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000054', 'rt900010', '查看基础数据', 'insightdesk：基础数据菜单；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000091', 'rt900010', '查看促销报表', 'insightdesk：促销报表；亦为进入权限之一');
insert into kovarin_right (rtrfnbr, rtpnbr, rtname, rtdesc) values ('rt000118', 'rt900010', '查看综合日报和综合月报报表', 'insightdesk：综合日报和综合月报（不是进入权限）');
