-- Payment methods. frontcounter's checkout offers them in its three payment lines in ujsx order
-- (cash first, preselected) and stores the name in the payment rows; 会员卡 and 挂帐 carry behaviour
-- there. The cashier, sales and combined reports, the bill query and insightdesk's filters list them
-- by ujsx and ask for each method by its name; the mall upload joins payment rows to them by name.
insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000001', '现金', 1);
insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000002', '支票', 2);
insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000003', '信用卡', 3);
insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000004', '餐卷', 4);
insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000005', '会员卡', 5);
insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000006', '挂帐', 6);
insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000007', '自用', 7);
insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000008', '免单', 8);

-- The queue number counter: the one row that hostdesk's queue window reads and updates (it never
-- inserts it). A fresh counter is NULL.
insert into kovarin_xh (xh) values (NULL);
