-- The menu catalogue's rows that come with the database and that no program inserts.

-- The company record, the one row of kovarin_qyxx: masterdata's company form updates it;
-- every program prints uqname_cn at the head of its reports and documents, printhub also
-- reads uqlinkphone.
INSERT INTO kovarin_qyxx (uqrfnbr, uqname_cn, uqname_en, uqaddress_cn, uqaddress_en, uqzhuying, uqfaren, uqlinkphone, uqkhh, uqshuihao)
VALUES ('uq000001', 'Lumora餐厅', '', '', '', '', '', '', '', '');

-- The promotion types (masterdata's type form is not on its menu). masterdata's promotion form
-- assigns categories to them; frontcounter, hostdesk and handheldhub link each new line to the
-- types of its category; checkout, the printed bill and the promotion report total by type.
-- frontcounter and handheldhub give bill and line discounts only to the lines of the
-- categories assigned to cx000003.
INSERT INTO kovarin_cxlb (cxrfnbr, cxname) VALUES ('cx000001', '特价促销');
INSERT INTO kovarin_cxlb (cxrfnbr, cxname) VALUES ('cx000002', '套餐促销');
INSERT INTO kovarin_cxlb (cxrfnbr, cxname) VALUES ('cx000003', '打折');
