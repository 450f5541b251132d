#include <gtest/gtest.h>

#include "platform/ui/PageText.h"

namespace norvi {
namespace {

using Lines = std::vector<std::string>;

// What a person reads on a page: blocks on lines of their own, tags and unseen parts gone, references
// decoded, white space run together; broken markup reads as far as it goes.
TEST(PageTextTest, ReadsThePageAsAPersonSeesIt) {
    const struct {
        const char* html;
        Lines lines;
    } cases[] = {
        {"<h3>欢迎加入分享社区</h3><p>晒出你的美食和好去处，和朋友们一起分享。</p>",
         {"欢迎加入分享社区", "晒出你的美食和好去处，和朋友们一起分享。"}},
        {"", {}},
        {"   \n\t ", {}},
        {"plain text, no tags", {"plain text, no tags"}},
        // Inline tags join their words; blocks and breaks start lines.
        {"<p>订单 <b>2026</b>1002 已<a href=\"x\">发出</a></p>第二行<br>第三行<br/>第四行",
         {"订单 20261002 已发出", "第二行", "第三行", "第四行"}},
        {"<div>\n  多个   空白\n\n  合成一个  </div>", {"多个 空白 合成一个"}},
        {"<ul><li>一</li><li>二</li></ul>", {"一", "二"}},
        {"<table><tr><td>名称</td><td>价格</td></tr><tr><td>火锅</td><td>98</td></tr></table>",
         {"名称 价格", "火锅 98"}},
        // What no one sees.
        {"<html><head><title>标题</title><style>p{color:red}</style></head><body><p>正文</p></body></html>", {"正文"}},
        {"前<script type=\"text/javascript\">var a = '<p>不显示</p>';</script>后", {"前后"}},
        {"<header>页头</header><HEAD><TITLE>t</TITLE></HEAD>x", {"页头", "x"}},
        {"a<!-- <p>注释</p> -->b<!DOCTYPE html><?xml version=\"1.0\"?>c", {"abc"}},
        // Quoted attributes may hold ">".
        {"<img alt=\"a > b\" src='c'>图后", {"图后"}},
        // References.
        {"&lt;b&gt; &amp; &quot;引&quot; &#39;单&#39; &yen;98&nbsp;元", {"<b> & \"引\" '单' ¥98 元"}},
        {"&#20013;&#x6587;&#X4E2D;", {"中文中"}},
        {"&unknown; &#xD800; &#0; &#99999999; & alone &;", {"&unknown; &#xD800; &#0; &#99999999; & alone &;"}},
        // Broken markup.
        {"<p>没有结束", {"没有结束"}},
        {"文字<p class=\"never closed", {"文字"}},
        {"<script>永远不结束", {}},
        {"1 < 2 and 3 > 2", {"1 < 2 and 3 > 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(PageText::visibleLines(c.html), c.lines);
    }
}

}  // namespace
}  // namespace norvi
