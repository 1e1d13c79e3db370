/*
 * Parses CSV text held in memory and compares the rows, the line each row starts on, and the error
 * report.
 */
#include "engine/text/csv.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(Csv, QuotedFieldsHoldCommasQuotesAndLineBreaks) {
    auto table = engine::ParseCsv(
        "\xEF\xBB\xBFKey,ENGLISH\r\n"
        "plain,Hello\r\n"
        "comma,\"Hello, world\"\n"
        "quote,\"She said \"\"hop\"\"\"\n"
        "lines,\"one\r\ntwo\nthree\"\n"
        "\n"
        "empty,\n"
        "last,no newline at the end");
    EXPECT_TRUE(table.error.empty()) << table.error;
    Rows want = {{"Key", "ENGLISH"},
                 {"plain", "Hello"},
                 {"comma", "Hello, world"},
                 {"quote", "She said \"hop\""},
                 {"lines", "one\ntwo\nthree"},
                 {"empty", ""},
                 {"last", "no newline at the end"}};
    EXPECT_EQ(table.rows, want);
    EXPECT_EQ(table.rowLines, (std::vector<int>{1, 2, 3, 4, 5, 9, 10})) << "rows know the line they start on";
}

TEST(Csv, AnUnterminatedQuoteStopsAtItsRowAndSaysWhere) {
    auto table = engine::ParseCsv("Key,ENGLISH\nok,fine\nbroken,\"never closed\nmore,rows\n");
    EXPECT_EQ(table.error, "unterminated quoted field");
    // The open quote swallows the rest of the text, yet the error points to the line where the
    // broken row began.
    EXPECT_EQ(table.errorLine, 3);
    EXPECT_EQ(table.rows, (Rows{{"Key", "ENGLISH"}, {"ok", "fine"}}));
}

}  // namespace
