// SPDX-License-Identifier: GPL-2.0-or-later
// The single-instance channel's lines: requests as the running utility reads them, the
// lines a start sends for them, and the answers to rule requests.
#include <gtest/gtest.h>

#include "device/AppProfileRequests.h"
#include "device/InstanceProtocol.h"
#include "TempFolder.h"

namespace {

using Kind = InstanceRequest::Kind;

// Checks the text protocol in both directions and then its effect on a settings file. Request
// lines are parsed, written out again and parsed once more, so reader and writer must agree.
// Answers go through the same loop by way of a reader that is fed one line at a time. The stream
// reader is tested for its limits on line length and request count, and the last test carries
// requests out on a temporary file.
TEST(InstanceProtocolTest, ParseInstanceRequest_ReadsEveryRequestAndRefusesWhatIsWrong)
{
    const std::string longId(INSTANCE_MAX_APP_ID_LENGTH, 'a');
    struct Case {
        std::string line;
        Kind kind;
        int profile;
        std::string appId;
    };
    // A line that is not accepted yields profile 0 and an empty id, whatever it held: "set-rule 6
    // game.exe" passes on neither the 6 nor the name. Spaces around an id are trimmed, but those
    // inside it stay, as in "Steam App 1".
    const Case cases[] = {
        {"show", Kind::Show, 0, ""},
        {"show\r", Kind::Show, 0, ""},
        {"apply 3", Kind::Apply, 3, ""},
        {"apply 0", Kind::Invalid, 0, ""},
        {"apply 6", Kind::Invalid, 0, ""},
        {"apply 3x", Kind::Invalid, 0, ""},
        {"apply ", Kind::Invalid, 0, ""},
        {"rules", Kind::ListRules, 0, ""},
        {"rules 1", Kind::Invalid, 0, ""},
        {"set-rule 2 game.exe", Kind::SetRule, 2, "game.exe"},
        {"set-rule 5 Steam App 1\r", Kind::SetRule, 5, "Steam App 1"},
        {"set-rule 1   padded  ", Kind::SetRule, 1, "padded"},
        {"set-rule 1 " + longId, Kind::SetRule, 1, longId},
        {"set-rule 1 " + longId + "a", Kind::Invalid, 0, ""}, // too long
        {"set-rule 0 game.exe", Kind::Invalid, 0, ""},
        {"set-rule 6 game.exe", Kind::Invalid, 0, ""},
        {"set-rule -1 game.exe", Kind::Invalid, 0, ""},
        {"set-rule x game.exe", Kind::Invalid, 0, ""},
        {"set-rule 3game.exe", Kind::Invalid, 0, ""},
        {"set-rule 3", Kind::Invalid, 0, ""},
        {"set-rule 3 ", Kind::Invalid, 0, ""},       // empty id
        {"set-rule 3 a=b", Kind::Invalid, 0, ""},    // would be another key
        {"set-rule 3 [Init]", Kind::Invalid, 0, ""}, // would be a section
        {"set-rule 3 ;x", Kind::Invalid, 0, ""},     // would be a comment
        {"set-rule 3 bad\xFF\xFEid", Kind::Invalid, 0, ""},     // not UTF-8: could never match
        {"set-rule 3 \xED\xA0\x80", Kind::Invalid, 0, ""},      // a surrogate, not UTF-8
        {"set-rule 3 spiel\xC3\xA4", Kind::SetRule, 3, "spiel\xC3\xA4"}, // UTF-8 is fine
        {"remove-rule bad\xC0\xAFid", Kind::Invalid, 0, ""},     // an overlong '/'
        {"remove-rule game.exe", Kind::RemoveRule, 0, "game.exe"},
        {"remove-rule ", Kind::Invalid, 0, ""},
        {"remove-rule #x", Kind::Invalid, 0, ""},
        {"remove-rule", Kind::Invalid, 0, ""},
        {"", Kind::Invalid, 0, ""},
        {"SHOW", Kind::Invalid, 0, ""},
    };
    for (const Case& c : cases) {
        const InstanceRequest request = ParseInstanceRequest(c.line);
        EXPECT_EQ(request.kind, c.kind) << c.line;
        EXPECT_EQ(request.profile, c.profile) << c.line;
        EXPECT_EQ(request.appId, c.appId) << c.line;
        // The error text is set exactly when the kind is Invalid, so either one can be used to
        // recognise a refusal.
        EXPECT_EQ(request.error.empty(), c.kind != Kind::Invalid) << c.line;
        if (c.kind != Kind::Invalid) {
            const std::string line = InstanceRequestLine(request);
            // Stops the test here if the newline is missing, because the size() - 1 below would
            // wrap around on an empty line.
            ASSERT_TRUE(line.ends_with('\n'));
            // The parser takes a line without its newline, so that is cut off first. The
            // comparison is with the parsed request and not with the original text: "set-rule 1
            // padded  " comes back with the trimmed id.
            EXPECT_EQ(ParseInstanceRequest(std::string_view(line).substr(0, line.size() - 1)), request) << c.line;
            // Even the longest permitted id, together with its command and profile, has to fit the
            // length a reader accepts.
            EXPECT_LE(line.size() - 1, INSTANCE_MAX_LINE_LENGTH);
        }
    }
}

TEST(InstanceProtocolTest, RuleRequestsOfTheCommandLine_SayWhyAnIdOrProfileIsRefused)
{
    // The builder trims the id as the parser does and keeps its letter case. The last member is
    // the error, empty for a good request.
    EXPECT_EQ(SetRuleRequest(" Game.exe ", 4), (InstanceRequest{Kind::SetRule, 4, "Game.exe", {}}));
    EXPECT_EQ(SetRuleRequest("game.exe", 9).error, "the profile must be 1 to 5, not 9");
    EXPECT_EQ(SetRuleRequest("", 1).error, "the application id is empty");
    EXPECT_NE(SetRuleRequest("a=b", 1).error.find("'='"), std::string::npos);
    // One character over the limit; the parser table above shows that an id of exactly the limit
    // is accepted.
    EXPECT_NE(RemoveRuleRequest(std::string(INSTANCE_MAX_APP_ID_LENGTH + 1, 'x')).error.find("too long"),
              std::string::npos);
    // An invalid request has no line form, so the result is empty, without even a newline.
    EXPECT_EQ(InstanceRequestLine(ParseInstanceRequest("bogus")), "");
    EXPECT_EQ(SetRuleRequest("bad\xFF\xFEid", 1).error, "the application id is not valid UTF-8 text");
}

TEST(InstanceProtocolTest, AppProfileAnswer_ReadsBackAsSent)
{
    // Three shapes of answer: a success with nothing to list, a success with rules, and a failure
    // whose reason has to survive the trip.
    const AppProfileAnswer answers[] = {
        {Result::Success(), {}},
        {Result::Success(), {{"game.exe", 3}, {"Steam App 1", 5}}},
        {Result::Failure("no rule for 'x'"), {}},
    };
    for (const AppProfileAnswer& sent : answers) {
        AppProfileAnswerReader reader;
        const std::string lines = AppProfileAnswerLines(sent);
        std::size_t start = 0, whole = 0, count = 0;
        // Each pass hands over one line without its newline, and the next one starts just behind
        // it. Text after the last newline would not be read or counted.
        for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
            ++count;
            // Take returns true once the answer is complete. The number of the latest line that
            // did so is kept, and it has to be that of the final line.
            if (reader.Take(std::string_view(lines).substr(start, end - start)))
                whole = count;
        }
        EXPECT_EQ(whole, count) << "whole at the last line, not before";
        EXPECT_EQ(reader.Answer().result.ok, sent.result.ok);
        EXPECT_EQ(reader.Answer().result.reason, sent.result.reason);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the sent
        // size.
        ASSERT_EQ(reader.Answer().rules.size(), sent.rules.size());
        for (std::size_t i = 0; i < sent.rules.size(); ++i) {
            EXPECT_EQ(reader.Answer().rules[i].appId, sent.rules[i].appId);
            EXPECT_EQ(reader.Answer().rules[i].profile, sent.rules[i].profile);
        }
    }
}

TEST(InstanceProtocolTest, AppProfileAnswerReader_ARefusalOrAnUnknownLineIsAFailure)
{
    // Each of these lines ends the answer as a failure with a reason, be it a refusal, an error, a
    // word unknown here or a rule whose profile is no number.
    for (const std::string& line : {std::string("refused"), std::string("error a reason"), std::string("applied"),
                                    std::string("rule x game.exe"), BusyAnswerLine()}) {
        AppProfileAnswerReader reader;
        // A good rule line comes first and leaves the answer open. Its rule must be gone once the
        // failure arrives, so that no partial list is taken for a full one.
        EXPECT_FALSE(reader.Take("rule 2 kept.exe"));
        EXPECT_TRUE(reader.Take(line)) << line;
        EXPECT_FALSE(reader.Answer().result) << line;
        EXPECT_FALSE(reader.Answer().result.reason.empty()) << line;
        EXPECT_TRUE(reader.Answer().rules.empty()) << line;
    }
    // A line break in a reason cannot split the answer.
    EXPECT_EQ(AppProfileAnswerLines({Result::Failure("two\nlines"), {}}), "error two lines\n");
}

TEST(InstanceProtocolTest, InstanceRequestReader_KeepsItsLimitsWithRuleRequests)
{
    InstanceRequestReader reader;
    // The prefix is 11 characters long, so the line is 11 over the limit before its newline. It is
    // a complete line and is still refused.
    const std::string longLine = "set-rule 1 " + std::string(INSTANCE_MAX_LINE_LENGTH, 'a') + "\n";
    const auto step = reader.Take(longLine);
    EXPECT_TRUE(step.requests.empty());
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(step.refusal.rfind("error line too long", 0), 0u);
    // The refusal is remembered by the reader: a request that is good in itself yields nothing
    // afterwards.
    EXPECT_TRUE(reader.Take("rules\n").requests.empty()) << "nothing after a refusal";

    InstanceRequestReader many;
    // Five good lines arrive in one piece. Those up to the limit are still handed out, and the
    // refusal comes in the same step.
    const auto five = many.Take("rules\nrules\nset-rule 2 a\nremove-rule a\nrules\n");
    EXPECT_EQ(five.requests.size(), INSTANCE_MAX_REQUESTS);
    EXPECT_EQ(five.refusal.rfind("error too many requests", 0), 0u);
}

TEST(InstanceProtocolTest, CarryOutAppProfileRequest_EditsOnlyTheRulesOfTheFile)
{
    TempFolder folder;
    const auto file = folder / "config.ini";
    // Kept in its own string so that the end of the test can compare this part of the file byte
    // for byte.
    const std::string others = "[Init]\nCurConfig=2\n";
    TempFolder::Write(file, others + "[AppProfiles]\nGame.exe=3\n");

    // The file has "Game.exe", so this must change that rule. If case mattered, the list below
    // would hold three rules and not two.
    EXPECT_TRUE(CarryOutAppProfileRequest(file, SetRuleRequest("game.EXE", 4)).result);
    EXPECT_TRUE(CarryOutAppProfileRequest(file, SetRuleRequest("steam_app_7", 5)).result);
    const AppProfileAnswer listed = CarryOutAppProfileRequest(file, ListRulesRequest());
    ASSERT_TRUE(listed.result);
    ASSERT_EQ(listed.rules.size(), 2u);
    EXPECT_EQ(listed.rules[0].profile, 4) << "replaced whatever its letter case";
    EXPECT_EQ(listed.rules[1].appId, "steam_app_7");

    // Removing a rule that is not there is a failure that names the id, not a silent success.
    const AppProfileAnswer unknown = CarryOutAppProfileRequest(file, RemoveRuleRequest("nothing"));
    EXPECT_FALSE(unknown.result);
    EXPECT_EQ(unknown.result.reason, "no rule for 'nothing'");
    // Removal ignores letter case too: the rule was written as "Game.exe" and changed as
    // "game.EXE".
    EXPECT_TRUE(CarryOutAppProfileRequest(file, RemoveRuleRequest("GAME.exe")).result);
    EXPECT_TRUE(CarryOutAppProfileRequest(file, RemoveRuleRequest("steam_app_7")).result);
    EXPECT_TRUE(CarryOutAppProfileRequest(file, ListRulesRequest()).rules.empty());
    // Only the leading part is compared, so this says nothing about what is left of the emptied
    // rule section.
    EXPECT_EQ(TempFolder::Read(file).substr(0, others.size()), others);
    // "show" parses well but is no rule request, so carrying it out fails.
    EXPECT_FALSE(CarryOutAppProfileRequest(file, ParseInstanceRequest("show")).result);
}

} // namespace
