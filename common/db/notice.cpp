#include "db/notice.h"

#include <cstdio>

namespace lumora::db {

namespace {
NoticeHandler &handler() {
    static NoticeHandler h;
    return h;
}
} // namespace

NoticeHandler SetNoticeHandler(NoticeHandler h) {
    NoticeHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

void ShowNotice(const QString &text) {
    const QString title = QStringLiteral("信息");
    if (handler()) {
        handler()(title, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", title.toUtf8().constData(), text.toUtf8().constData());
}

} // namespace lumora::db
