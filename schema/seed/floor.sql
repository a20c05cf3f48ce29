-- Print settings of the ticket kinds (kovarin_dfcrelation). No program inserts these rows; masterdata's
-- ticket settings form only changes their switches, and lists them in key order.
-- Routing switches (dfcchuda kitchen departments, dfcccbda pass stations, dfcbddy local printer) are read by
-- the ticket routing of frontcounter (bill window, return, resend, table move and merge, whole-table notices,
-- reservation query) and of hostdesk; handheldhub routes like the cash desk. The layout switches (dfcorder, dfclang, dfccount,
-- dfcdesc, dfcdyd, dfccx) are read by printhub's renderers for the row named like the ticket's kind.

-- Kitchen tickets: routed to the departments and pass stations, laid out by printhub's kitchen ticket renderer.
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00001', '点菜单', '是', '是', '类别顺序', '否', '是', '是', '是', '否', '否');
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00002', '退菜单', '是', '是', '类别顺序', '否', '是', '否', '是', '否', '否');
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00003', '催菜单', '是', '是', '类别顺序', '否', '是', '否', '是', '否', '否');
-- 叫起单 also switches the whole-table call-up and hurry notices of frontcounter.
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00004', '叫起单', '是', '是', '类别顺序', '否', '是', '否', '是', '否', '否');
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00005', '重送厨', '是', '是', '类别顺序', '否', '是', '是', '是', '否', '否');
-- hostdesk's cancellation ticket: printhub has no ticket for this kind, so every destination starts off.
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00006', '取消菜单', '否', '否', '类别顺序', '否', '是', '否', '是', '否', '否');
-- Order list of a bill: only its local switch is read for routing (frontcounter's bill window and reservation query,
-- hostdesk's bill window); printhub's order list renderer reads the layout switches.
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00007', '菜单', '否', '否', '类别顺序', '否', '是', '是', '否', '是', '否');
-- Table move and merge notices (frontcounter's table move, single-line move and merge; hostdesk uses the single-line move).
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00008', '转台通知', '是', '是', '类别顺序', '否', '否', '否', '否', '否', '否');
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00009', '合台通知', '是', '是', '类别顺序', '否', '否', '否', '否', '否', '否');
-- Bill tickets: printhub's bill renderer reads dfcorder, dfclang, dfccx and dfcdesc and fails on a missing row.
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00010', '预结单', '否', '否', '类别顺序', '否', '否', '是', '否', '否', '是');
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00011', '结帐单', '否', '否', '类别顺序', '否', '否', '是', '否', '否', '是');
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00012', '重印单', '否', '否', '类别顺序', '否', '否', '是', '否', '否', '是');
-- Member consumption detail (memberdesk): printhub reads dfcorder and dfclang and fails on a missing row.
INSERT INTO kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) VALUES ('dfc00013', '消费明细', '否', '否', '类别顺序', '否', '否', '否', '否', '否', '否');
