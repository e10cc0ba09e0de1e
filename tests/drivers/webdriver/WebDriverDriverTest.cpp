#include "drivers/webdriver/WebDriverDriver.h"

#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/foundation/VirtualClock.h"
#include "platform/uiautomation/UIAutomationError.h"
#include "platform/uiautomation/XCUIApplication.h"
#include "tests/drivers/webdriver/ScriptedServer.h"

namespace quobrak::webdriver {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

const XCUIApplication APP("com.example.test");
const XCUIElement BUTTON = APP.buttons().firstMatch();
const XCUIElement FIELD = APP.descendants(ElementType::textField).firstMatch();

constexpr const char* BUTTON_CHAIN = "**/XCUIElementTypeButton[1]";
constexpr const char* FIELD_CHAIN = "**/XCUIElementTypeTextField[1]";
constexpr const char* APPLICATION_PREDICATE =
    R"(POST /session/s1/elements {"using":"predicate string","value":"type == \"XCUIElementTypeApplication\""})";

const std::string THE_BUTTON =
    "the element (first) of the Button descendants of the application \"com.example.test\" over WebDriver at "
    "http://host:1: ";
const std::string THE_FIELD =
    "the element (first) of the TextField descendants of the application \"com.example.test\" over WebDriver at "
    "http://host:1: ";

const std::string UNKNOWN = "no answer came, so it is not known whether this was done";

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

auto throwsMessage(const std::string& message) {
  return ThrowsMessage<UIAutomationError>(message);
}

/// A driver whose server has not been asked anything yet.
template <Dialect DIALECT>
class DriverWith : public ::testing::Test {
 protected:
  /// `place` is below the session: "" or "/element/" and an id.
  void expectLookup(std::string_view chain, const std::vector<WireElement>& elements, const std::string& place = "") {
    server_.expect(chainRequest(DIALECT, "/session/s1" + place, chain), found(elements));
  }

  ScriptedServer server_;
  VirtualClock clock_;
  WebDriverDriver driver_{Server{.url = "http://host:1",
                                 .dialect = DIALECT,
                                 .capabilities = {},
                                 .limits = {.command = 2s, .launch = 3s, .screenshot = 4s}},
                          server_.transport(), clock_};
};

using NewWebDriverDriver = DriverWith<Dialect::wda>;

/// A driver of a phone's own server, on which the application is launched.
class WebDriverDriverTest : public NewWebDriverDriver {
 protected:
  WebDriverDriverTest() {
    server_.expectOpening("s1");
    server_.expect(R"(POST /session/s1/wda/apps/terminate {"bundleId":"com.example.test"})", "false");
    server_.expect(R"(POST /session/s1/wda/apps/launch {"bundleId":"com.example.test"})");
    server_.expect(STATE, "4");
    server_.expect(pinRequest("s1", "com.example.test"));
    driver_.launch("com.example.test");
  }

  static constexpr const char* STATE = R"(POST /session/s1/wda/apps/state {"bundleId":"com.example.test"})";

  void expectButton() { expectLookup(BUTTON_CHAIN, {{.id = "e1"}}); }
  void expectScreen() { server_.expect("GET /session/s1/window/rect", R"({"x":0,"y":0,"width":100,"height":200})"); }

  /// The requests that `work` causes.
  template <class Work>
  std::vector<std::string> requestsOf(const Work& work) {
    const std::size_t before = server_.requests().size();
    work();
    return {server_.requests().begin() + static_cast<std::ptrdiff_t>(before), server_.requests().end()};
  }
};

// The server.

TEST(UsualCapabilities, AreWhatTheServersNeed) {
  EXPECT_EQ(usualCapabilities(Dialect::wda), JSONValue::Object());
  EXPECT_EQ(usualCapabilities(Dialect::appium), (JSONValue::Object{{"platformName", "iOS"},
                                                                   {"appium:automationName", "XCUITest"},
                                                                   {"appium:newCommandTimeout", 0},
                                                                   {"appium:wdaConnectionTimeout", 120000},
                                                                   {"appium:skipLogCapture", true}}));
}

TEST(WebDriverDriver, NoMessageShowsUserAndPassword) {
  struct Row {
    const char* url;
    const char* shown;
  };
  constexpr Row ROWS[] = {
      {"http://host:4723", "http://host:4723"},
      {"https://me:secret@host:4723/wd/hub", "https://host:4723/wd/hub"},
      {"http://me@host", "http://host"},
      {"http://me:s@cr@t@host/a@b", "http://host/a@b"},
      {"http://host/a@b", "http://host/a@b"},
      {"http://host?a@b", "http://host?a@b"},
      {"http://host#a@b", "http://host#a@b"},
      {"me:secret@host:4723", "host:4723"},
      {"host:4723", "host:4723"},
      {"", ""},
  };
  for (const auto& [url, shown] : ROWS) {
    ScriptedServer server;
    VirtualClock clock;
    WebDriverDriver driver({.url = url}, server.transport(), clock);
    server.expectError(R"(POST /session {"capabilities":{"alwaysMatch":{},"firstMatch":[{}]}})", "session not created");
    EXPECT_THAT([&] { driver.screenshot(); }, throwsMessage("screenshot of the screen over WebDriver at " +
                                                            std::string(shown) + ": session not created"));
  }
}

TEST(WebDriverDriver, SpeaksHTTPWhereNoTransportIsGiven) {
  VirtualClock clock;
  WebDriverDriver driver({.url = "file:///nowhere"}, clock);
  EXPECT_THAT([&] { driver.screenshot(); },
              ThrowsMessage<UIAutomationError>(StartsWith(
                  "screenshot of the screen over WebDriver at file:///nowhere: the server cannot be reached: ")));
}

TEST(WebDriverDriver, ASessionHasTheCapabilitiesThatAreAskedFor) {
  ScriptedServer server;
  VirtualClock clock;
  WebDriverDriver driver({.url = "http://host:1", .capabilities = {{"appium:udid", "x"}}}, server.transport(), clock);
  server.expectError(R"(POST /session {"capabilities":{"alwaysMatch":{"appium:udid":"x"},"firstMatch":[{}]}})",
                     "session not created");
  EXPECT_THROW(driver.screenshot(), UIAutomationError);
}

// Applications.

TEST_F(NewWebDriverDriver, AnApplicationThatIsNotInstalledCannotBeLaunched) {
  server_.expectOpening("s1");
  server_.expect(R"(POST /session/s1/wda/apps/terminate {"bundleId":"com.example.test"})", "false");
  server_.expectError(R"(POST /session/s1/wda/apps/launch {"bundleId":"com.example.test"})", "unknown error",
                      "not installed");
  EXPECT_THAT([this] { driver_.launch("com.example.test"); },
              throwsMessage("launch of the application \"com.example.test\" over WebDriver at http://host:1: unknown "
                            "error: not installed"));
}

TEST_F(WebDriverDriverTest, AnApplicationThatIsTerminatedIsAskedForAgain) {
  server_.expect(R"(POST /session/s1/wda/apps/terminate {"bundleId":"com.example.test"})", "true");
  driver_.terminate("com.example.test");
  server_.expect(STATE, "1");
  EXPECT_FALSE(driver_.exists(BUTTON));
  EXPECT_FALSE(driver_.exists(APP));
}

TEST_F(WebDriverDriverTest, ATerminationThatFailsSaysSo) {
  server_.expectFault(R"(POST /session/s1/wda/apps/terminate {"bundleId":"com.example.other"})", Fault::outcomeUnknown,
                      "no answer came");
  EXPECT_THAT(
      [this] { driver_.terminate("com.example.other"); },
      throwsMessage("terminate of the application \"com.example.other\" over WebDriver at http://host:1: " + UNKNOWN));
}

TEST_F(WebDriverDriverTest, LaunchAndTerminateEndWhatALookupServes) {
  expectButton();
  EXPECT_TRUE(driver_.exists(BUTTON));
  server_.expect(R"(POST /session/s1/wda/apps/terminate {"bundleId":"com.example.other"})", "false");
  driver_.terminate("com.example.other");
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_FALSE(driver_.exists(BUTTON));
}

// Asking.

TEST_F(WebDriverDriverTest, OneLookupAnswersAllQuestions) {
  server_.expect(chainRequest(Dialect::wda, "/session/s1", BUTTON_CHAIN),
                 R"([{"ELEMENT":"e1","type":"XCUIElementTypeButton","label":"Next","attribute/name":"next",)"
                 R"("attribute/value":"on","rect":{"x":1,"y":2,"width":3,"height":4},"attribute/hittable":true}])");
  EXPECT_TRUE(driver_.exists(BUTTON));
  EXPECT_EQ(driver_.label(BUTTON), "Next");
  EXPECT_EQ(driver_.identifier(BUTTON), "next");
  EXPECT_EQ(driver_.value(BUTTON), ElementValue("on"));
  EXPECT_EQ(driver_.frame(BUTTON), (Rect{{1, 2}, {3, 4}}));
  EXPECT_TRUE(driver_.isHittable(BUTTON));
  driver_.forgetLookups();
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_FALSE(driver_.exists(BUTTON));
}

TEST_F(WebDriverDriverTest, WhatIsAbsentHasEmptyAnswers) {
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_FALSE(driver_.exists(BUTTON));
  EXPECT_EQ(driver_.label(BUTTON), "");
  EXPECT_EQ(driver_.identifier(BUTTON), "");
  EXPECT_EQ(driver_.value(BUTTON), ElementValue());
  EXPECT_EQ(driver_.frame(BUTTON), Rect());
  EXPECT_FALSE(driver_.isHittable(BUTTON));
}

TEST_F(WebDriverDriverTest, CountsWhatAQueryFinds) {
  expectLookup("**/XCUIElementTypeButton", {{.id = "e1"}, {.id = "e2"}});
  EXPECT_EQ(driver_.count(APP.buttons()), 2U);
}

TEST_F(WebDriverDriverTest, AQuestionThatFailsSaysWhichAndAboutWhat) {
  const std::pair<const char*, std::function<void()>> QUESTIONS[] = {
      {"exists", [this] { driver_.exists(BUTTON); }},
      {"label", [this] { driver_.label(BUTTON); }},
      {"identifier", [this] { driver_.identifier(BUTTON); }},
      {"value", [this] { driver_.value(BUTTON); }},
      {"frame", [this] { driver_.frame(BUTTON); }},
      {"isHittable", [this] { driver_.isHittable(BUTTON); }},
      {"debugDescription", [this] { driver_.debugDescription(BUTTON); }},
      {"waitForExistence", [this] { driver_.waitForExistence(BUTTON, 1s); }},
  };
  for (const auto& [name, ask] : QUESTIONS) {
    server_.expectError(chainRequest(Dialect::wda, "/session/s1", BUTTON_CHAIN), "unknown error", "busy");
    EXPECT_THAT(ask, throwsMessage(name + (" of " + THE_BUTTON) + "unknown error: busy"));
  }
  server_.expectError(chainRequest(Dialect::wda, "/session/s1", BUTTON_CHAIN), "unknown error", "busy");
  EXPECT_THAT([this] { driver_.waitForPredicate(BUTTON, NSPredicate("enabled == TRUE"), 1s); },
              throwsMessage("waitForPredicate of " + THE_BUTTON + "unknown error: busy"));
  server_.expectReply(chainRequest(Dialect::wda, "/session/s1", "**/XCUIElementTypeButton"),
                      {.status = 502, .body = "<html>"});
  EXPECT_THAT([this] { driver_.count(APP.buttons()); },
              throwsMessage("count of the Button descendants of the application \"com.example.test\" over WebDriver at "
                            "http://host:1: status 502 with what is no answer of a WebDriver server: <html>"));
}

TEST_F(WebDriverDriverTest, WhatCannotBeAskedIsAFailureOfTheQuestion) {
  EXPECT_THAT([this] { driver_.count(APP.buttons().matching(NSPredicate("colour == 'red'"))); },
              throwsMessage("count of the Button descendants, matching colour == \"red\" of the application "
                            "\"com.example.test\" over WebDriver at http://host:1: elements have no attribute "
                            "\"colour\"; they have label, identifier, placeholderValue, value, enabled, selected, "
                            "exists, hittable"));
  EXPECT_THAT([this] { driver_.count(APP.buttons().matching(NSPredicate("label == identifier"))); },
              throwsMessage("count of the Button descendants, matching label == identifier of the application "
                            "\"com.example.test\" over WebDriver at http://host:1: over WebDriver, only comparisons "
                            "of an attribute with a text or a truth value can be asked: label == identifier"));
  EXPECT_THAT([this] { driver_.tap(APP.buttons().matching(NSPredicate("label MATCHES '['")).firstMatch()); },
              ThrowsMessage<UIAutomationError>(StartsWith(
                  "tap of the element (first) of the Button descendants, matching label MATCHES \"[\" of the "
                  "application \"com.example.test\" over WebDriver at http://host:1: ")));
}

TEST_F(WebDriverDriverTest, WhereTheLookupSaysNotHittableTheElementIsAsked) {
  for (const auto& [answer, isHittable] :
       {std::pair("true", true), std::pair(R"("true")", true), std::pair("1", true), std::pair("false", false),
        std::pair(R"("false")", false), std::pair("0", false), std::pair("null", false)}) {
    driver_.forgetLookups();
    expectLookup(BUTTON_CHAIN, {{.id = "e1", .isHittable = "false"}});
    server_.expect("GET /session/s1/element/e1/attribute/hittable", answer);
    EXPECT_EQ(driver_.isHittable(BUTTON), isHittable) << answer;
  }
}

TEST_F(WebDriverDriverTest, WhereTheElementIsGoneWhenItIsAskedItIsLookedUpAgain) {
  struct Row {
    std::vector<WireElement> foundAgain;
    bool isHittable;
  };
  const Row ROWS[] = {
      {{{.id = "e2", .isHittable = "true"}}, true}, {{{.id = "e2", .isHittable = "false"}}, false}, {{}, false}};
  for (const auto& [foundAgain, isHittable] : ROWS) {
    driver_.forgetLookups();
    expectLookup(BUTTON_CHAIN, {{.id = "e1", .isHittable = "false"}});
    server_.expectError("GET /session/s1/element/e1/attribute/hittable", "stale element reference");
    expectLookup(BUTTON_CHAIN, foundAgain);
    EXPECT_EQ(driver_.isHittable(BUTTON), isHittable);
  }
}

TEST_F(WebDriverDriverTest, AnElementThatCannotBeAskedWhetherItIsHittableIsAFailure) {
  expectLookup(BUTTON_CHAIN, {{.id = "e1", .isHittable = "false"}});
  server_.expectError("GET /session/s1/element/e1/attribute/hittable", "unknown error", "busy");
  EXPECT_THAT([this] { driver_.isHittable(BUTTON); },
              throwsMessage("isHittable of " + THE_BUTTON + "unknown error: busy"));
}

// Waiting.

TEST_F(WebDriverDriverTest, AWaitLooksUpEachTime) {
  const Clock::TimePoint start = clock_.now();
  expectButton();
  EXPECT_TRUE(driver_.exists(BUTTON));
  expectLookup(BUTTON_CHAIN, {});
  expectLookup(BUTTON_CHAIN, {});
  expectLookup(BUTTON_CHAIN, {{.id = "e2"}});
  EXPECT_EQ(driver_.waitForExistence(BUTTON, 10s), XCTWaiterResult::completed);
  EXPECT_EQ(clock_.now() - start, 500ms);
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_FALSE(driver_.exists(BUTTON)) << "what a wait found serves nothing";
}

TEST_F(WebDriverDriverTest, AWaitLooksALastTimeAtTheDeadline) {
  const Clock::TimePoint start = clock_.now();
  expectLookup(BUTTON_CHAIN, {});
  expectLookup(BUTTON_CHAIN, {});
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_EQ(driver_.waitForExistence(BUTTON, 300ms), XCTWaiterResult::timedOut);
  EXPECT_EQ(clock_.now() - start, 300ms);
  for (const double timeout : {0.0, -1.0, NOT_A_NUMBER}) {
    expectLookup(BUTTON_CHAIN, {});
    EXPECT_EQ(driver_.waitForExistence(BUTTON, Seconds(timeout)), XCTWaiterResult::timedOut);
  }
}

TEST_F(WebDriverDriverTest, AWaitForAPredicateLooksUpUntilItHolds) {
  const Clock::TimePoint start = clock_.now();
  expectLookup(BUTTON_CHAIN, {{.id = "e1", .label = "a"}});
  expectLookup(BUTTON_CHAIN, {});
  expectLookup(BUTTON_CHAIN, {{.id = "e1", .label = "b"}});
  EXPECT_EQ(driver_.waitForPredicate(BUTTON, NSPredicate("label == 'b'"), 10s), XCTWaiterResult::completed);
  EXPECT_EQ(clock_.now() - start, 500ms);
  expectLookup(BUTTON_CHAIN, {{.id = "e1", .label = "a"}});
  expectLookup(BUTTON_CHAIN, {{.id = "e1", .label = "a"}});
  EXPECT_EQ(driver_.waitForPredicate(BUTTON, NSPredicate("label == 'b'"), 100ms), XCTWaiterResult::timedOut);
  expectLookup(BUTTON_CHAIN, {{.id = "e1"}});
  EXPECT_TRUE(driver_.exists(BUTTON)) << "what a wait found serves nothing";
}

TEST_F(WebDriverDriverTest, AWaitForAPredicateAsksWhetherAnElementIsHittable) {
  expectLookup(BUTTON_CHAIN, {{.id = "e1", .isHittable = "false"}});
  server_.expect("GET /session/s1/element/e1/attribute/hittable", "false");
  expectLookup(BUTTON_CHAIN, {{.id = "e1", .isHittable = "false"}});
  server_.expect("GET /session/s1/element/e1/attribute/hittable", "true");
  EXPECT_EQ(driver_.waitForPredicate(BUTTON, NSPredicate("hittable == TRUE"), 1s), XCTWaiterResult::completed);
}

TEST_F(WebDriverDriverTest, APredicateMayHoldForWhatIsAbsent) {
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_EQ(driver_.waitForPredicate(BUTTON, NSPredicate("exists == FALSE AND hittable == FALSE AND label == ''"), 1s),
            XCTWaiterResult::completed);
}

TEST_F(WebDriverDriverTest, APredicateOfAWaitMayCompareAttributes) {
  expectLookup(BUTTON_CHAIN, {{.id = "e1"}});
  EXPECT_EQ(driver_.waitForPredicate(BUTTON, NSPredicate("label == identifier"), 1s), XCTWaiterResult::completed);
}

TEST_F(WebDriverDriverTest, APredicateAboutWhatElementsDoNotHaveFailsBeforeTheWait) {
  EXPECT_THAT([this] { driver_.waitForPredicate(BUTTON, NSPredicate("colour == 'red'"), 1s); },
              throwsMessage("waitForPredicate of " + THE_BUTTON +
                            "elements have no attribute \"colour\"; they have label, identifier, placeholderValue, "
                            "value, enabled, selected, exists, hittable"));
}

// Acting on an element.

TEST_F(WebDriverDriverTest, ATapIsAClickOnWhatWasFound) {
  expectButton();
  EXPECT_TRUE(driver_.exists(BUTTON));
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
  EXPECT_EQ(server_.timeLimits().back(), 2s);
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_FALSE(driver_.exists(BUTTON)) << "an action ends what a look-up serves";
}

TEST_F(WebDriverDriverTest, WhatIsAbsentCannotBeActedOn) {
  const std::pair<const char*, std::function<void()>> ACTIONS[] = {
      {"tap", [this] { driver_.tap(BUTTON); }},
      {"press", [this] { driver_.press(BUTTON, 1s); }},
      {"typeText", [this] { driver_.typeText(BUTTON, "a"); }},
      {"swipe", [this] { driver_.swipe(BUTTON, SwipeDirection::up); }},
  };
  for (const auto& [name, act] : ACTIONS) {
    driver_.forgetLookups();
    expectLookup(BUTTON_CHAIN, {});
    EXPECT_THAT(act, throwsMessage(name + (" of " + THE_BUTTON) + "it does not exist"));
  }
}

TEST_F(WebDriverDriverTest, AnElementThatWentStaleIsFoundAgainAndTappedOnce) {
  expectButton();
  server_.expectError("POST /session/s1/element/e1/click {}", "stale element reference");
  expectLookup(BUTTON_CHAIN, {{.id = "e2"}});
  server_.expect("POST /session/s1/element/e2/click {}");
  driver_.tap(BUTTON);
}

TEST_F(WebDriverDriverTest, AnElementThatGoesStaleTwiceIsNotTriedAgain) {
  expectButton();
  server_.expectError("POST /session/s1/element/e1/click {}", "stale element reference", "first");
  expectLookup(BUTTON_CHAIN, {{.id = "e2"}});
  server_.expectError("POST /session/s1/element/e2/click {}", "stale element reference", "second");
  EXPECT_THAT([this] { driver_.tap(BUTTON); },
              throwsMessage("tap of " + THE_BUTTON + "stale element reference: second"));
}

TEST_F(WebDriverDriverTest, AnElementThatWentStaleAndIsNotFoundAgainDoesNotExist) {
  expectButton();
  server_.expectError("POST /session/s1/element/e1/click {}", "stale element reference");
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_THAT([this] { driver_.tap(BUTTON); }, throwsMessage("tap of " + THE_BUTTON + "it does not exist"));
}

TEST_F(WebDriverDriverTest, AnActionThatFailsIsNotRepeated) {
  expectButton();
  server_.expectError("POST /session/s1/element/e1/click {}", "invalid element state", "crashed");
  EXPECT_THAT([this] { driver_.tap(BUTTON); },
              throwsMessage("tap of " + THE_BUTTON + "invalid element state: crashed"));
  expectButton();
  server_.expectFault("POST /session/s1/element/e1/click {}", Fault::outcomeUnknown, "no answer came");
  EXPECT_THAT([this] { driver_.tap(BUTTON); }, throwsMessage("tap of " + THE_BUTTON + UNKNOWN));
  expectButton();
  server_.expectError("POST /session/s1/element/e1/click {}", "invalid session id", "ended");
  EXPECT_THAT([this] { driver_.tap(BUTTON); },
              throwsMessage("tap of " + THE_BUTTON +
                            "the server lost the session, so it is not known whether this was done (invalid session "
                            "id: ended)"));
}

struct DurationRow {
  double asked;
  /// As it goes out.
  const char* sent;
  std::chrono::milliseconds timeLimit;
};

constexpr DurationRow DURATIONS[] = {
    {1.5, "1.5", 3500ms},
    {0, "0.0", 2s},
    {-1, "0.0", 2s},
    {NOT_A_NUMBER, "0.0", 2s},
    {0.0001, "0.0001", 2001ms},
    {1e9, "86400.0", 86402s},
    {INFINITE, "86400.0", 86402s},
};

TEST_F(WebDriverDriverTest, APressTakesItsDurationBesidesTheTimeOfACommand) {
  for (const DurationRow& row : DURATIONS) {
    expectButton();
    server_.expect(R"(POST /session/s1/wda/element/e1/touchAndHold {"duration":)" + std::string(row.sent) + "}");
    driver_.press(BUTTON, Seconds(row.asked));
    EXPECT_EQ(server_.timeLimits().back(), row.timeLimit) << row.asked;
  }
}

TEST_F(WebDriverDriverTest, ASwipeHasADirection) {
  for (const auto& [direction, name] :
       {std::pair(SwipeDirection::up, "up"), std::pair(SwipeDirection::down, "down"),
        std::pair(SwipeDirection::left, "left"), std::pair(SwipeDirection::right, "right")}) {
    expectButton();
    server_.expect(R"(POST /session/s1/wda/element/e1/swipe {"direction":")" + std::string(name) + "\"}");
    driver_.swipe(BUTTON, direction);
  }
}

// Typing.

TEST_F(WebDriverDriverTest, TextGoesIntoTheElementThatHasTheFocus) {
  expectLookup(FIELD_CHAIN, {{.id = "f1", .type = "TextField"}});
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f1","type":"XCUIElementTypeTextField"})");
  server_.expect(R"(POST /session/s1/element/f1/value {"text":"Größe \"x\"\n🙂"})");
  driver_.typeText(FIELD, "Größe \"x\"\n🙂");
}

TEST_F(WebDriverDriverTest, TextGoesIntoWhatHasTheFocusWithinTheElement) {
  expectButton();
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f1","type":"XCUIElementTypeTextField"})");
  expectLookup("**/XCUIElementTypeTextField", {{.id = "f0"}, {.id = "f1"}}, "/element/e1");
  server_.expect(R"(POST /session/s1/element/f1/value {"text":"a"})");
  driver_.typeText(BUTTON, "a");
}

TEST_F(WebDriverDriverTest, TextGoesIntoWhateverHasTheFocusInAnApplication) {
  server_.expect(APPLICATION_PREDICATE, found({{.id = "app"}}));
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f1","type":"XCUIElementTypeTextField"})");
  server_.expect(R"(POST /session/s1/element/f1/value {"text":"a"})");
  driver_.typeText(APP, "a");
}

TEST_F(WebDriverDriverTest, WhereTheFocusIsElsewhereNothingIsTyped) {
  expectLookup(FIELD_CHAIN, {{.id = "f1", .type = "TextField"}});
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f2","type":"XCUIElementTypeSecureTextField"})");
  expectLookup("**/XCUIElementTypeSecureTextField", {{.id = "f3"}}, "/element/f1");
  EXPECT_THAT([this] { driver_.typeText(FIELD, "a"); },
              throwsMessage("typeText of " + THE_FIELD + "neither it nor anything in it has the keyboard's focus"));
}

TEST_F(WebDriverDriverTest, WhereNothingHasTheFocusNothingIsTyped) {
  for (const char* const text : {"a", ""}) {
    expectLookup(FIELD_CHAIN, {{.id = "f1", .type = "TextField"}});
    server_.expectError("GET /session/s1/element/active", "no such element");
    EXPECT_THAT([&] { driver_.typeText(FIELD, text); },
                throwsMessage("typeText of " + THE_FIELD + "neither it nor anything in it has the keyboard's focus"));
  }
}

TEST_F(WebDriverDriverTest, NoTextIsNotTyped) {
  expectLookup(FIELD_CHAIN, {{.id = "f1", .type = "TextField"}});
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f1"})");
  driver_.typeText(FIELD, "");
}

TEST_F(WebDriverDriverTest, ALongTextHasItsTime) {
  const std::string text(60 * 7, 'a');
  expectLookup(FIELD_CHAIN, {{.id = "f1"}});
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f1"})");
  server_.expect(R"(POST /session/s1/element/f1/value {"text":")" + text + "\"}");
  driver_.typeText(FIELD, text);
  EXPECT_EQ(server_.timeLimits().back(), 9s);
}

TEST_F(WebDriverDriverTest, AFieldThatWentStaleIsFoundAgainAndTypedInto) {
  expectLookup(FIELD_CHAIN, {{.id = "f1"}});
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f1"})");
  server_.expectError(R"(POST /session/s1/element/f1/value {"text":"a"})", "stale element reference");
  expectLookup(FIELD_CHAIN, {{.id = "f2"}});
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f2"})");
  server_.expect(R"(POST /session/s1/element/f2/value {"text":"a"})");
  driver_.typeText(FIELD, "a");
}

TEST_F(WebDriverDriverTest, AnUnknownFocusIsAFailure) {
  expectLookup(FIELD_CHAIN, {{.id = "f1"}});
  server_.expectError("GET /session/s1/element/active", "unknown error", "busy");
  EXPECT_THAT([this] { driver_.typeText(FIELD, "a"); },
              throwsMessage("typeText of " + THE_FIELD + "unknown error: busy"));
  expectLookup(FIELD_CHAIN, {{.id = "f1"}});
  server_.expect("GET /session/s1/element/active", "null");
  EXPECT_THAT([this] { driver_.typeText(FIELD, "a"); },
              throwsMessage("typeText of " + THE_FIELD +
                            "the server answered a look-up with what is none: an element is no object"));
}

// Acting on a point. The button is 30 points wide and 40 high, at (10, 20).

TEST_F(WebDriverDriverTest, APointIsAFractionOfItsElementAndTheScreenIsAskedForOnce) {
  expectButton();
  expectScreen();
  server_.expect(R"(POST /session/s1/wda/tap {"x":25.0,"y":40.0})");
  driver_.tap(BUTTON.coordinate({0.5, 0.5}));
  expectButton();
  server_.expect(R"(POST /session/s1/wda/tap {"x":10.0,"y":20.0})");
  driver_.tap(BUTTON.coordinate({0, 0}));
  expectButton();
  server_.expect(R"(POST /session/s1/wda/tap {"x":0.0,"y":0.0})");
  driver_.tap(BUTTON.coordinate({-1.0 / 3, -0.5}));
}

TEST_F(WebDriverDriverTest, ATapOutsideTheScreenLandsOnNothing) {
  expectButton();
  expectScreen();
  EXPECT_NO_THROW(driver_.tap(BUTTON.coordinate({3, 0})));
  for (const NormalizedOffset& offset :
       {NormalizedOffset{0, 4.5}, NormalizedOffset{-0.5, 0}, NormalizedOffset{0, -1}, NormalizedOffset{NOT_A_NUMBER, 0},
        NormalizedOffset{0, INFINITE}, NormalizedOffset{1e300, -1e300}}) {
    expectButton();
    EXPECT_THAT(requestsOf([&] { driver_.tap(BUTTON.coordinate(offset)); }),
                ElementsAre(StartsWith("POST /session/s1/elements ")))
        << offset.dx << ", " << offset.dy;
  }
}

TEST_F(WebDriverDriverTest, TheScreenOfANewSessionIsAskedForAnew) {
  expectButton();
  expectScreen();
  server_.expect(R"(POST /session/s1/wda/tap {"x":10.0,"y":20.0})");
  driver_.tap(BUTTON.coordinate({0, 0}));
  server_.expectError(chainRequest(Dialect::wda, "/session/s1", BUTTON_CHAIN), "invalid session id");
  server_.expectOpening("s2", "com.example.test");
  server_.expect(chainRequest(Dialect::wda, "/session/s2", BUTTON_CHAIN), found({{.id = "e1"}}));
  server_.expect("GET /session/s2/window/rect", R"({"x":0,"y":0,"width":15,"height":25})");
  server_.expect(R"(POST /session/s2/wda/tap {"x":10.0,"y":20.0})");
  driver_.tap(BUTTON.coordinate({0, 0}));
}

TEST_F(WebDriverDriverTest, WithoutAScreenNoPointCanBeTouched) {
  for (const char* const answer : {"null", R"({"width":100})", R"({"x":0,"y":0,"width":0,"height":200})"}) {
    driver_.forgetLookups();
    expectButton();
    server_.expect("GET /session/s1/window/rect", answer);
    EXPECT_THAT(
        [this] {
          driver_.tap(BUTTON.coordinate({0, 0}));
        },
        throwsMessage("tap of the point (0, 0) of " + THE_BUTTON + "the server says that the screen is empty"))
        << answer;
  }
}

TEST_F(WebDriverDriverTest, TheElementOfAPointMustExist) {
  const std::pair<const char*, std::function<void()>> ACTIONS[] = {
      {"tap",
       [this] {
         driver_.tap(BUTTON.coordinate({0.5, 1}));
       }},
      {"press",
       [this] {
         driver_.press(BUTTON.coordinate({0.5, 1}), 1s);
       }},
      {"pressThenDrag",
       [this] {
         driver_.pressThenDrag(BUTTON.coordinate({0.5, 1}), 1s, FIELD.coordinate({0, 0}));
       }},
  };
  for (const auto& [name, act] : ACTIONS) {
    driver_.forgetLookups();
    expectLookup(BUTTON_CHAIN, {});
    EXPECT_THAT(act, throwsMessage(name + (" of the point (0.5, 1) of " + THE_BUTTON) + "it does not exist"));
  }
  expectButton();
  expectScreen();
  expectLookup(FIELD_CHAIN, {});
  driver_.forgetLookups();
  EXPECT_THAT(
      [this] {
        driver_.pressThenDrag(BUTTON.coordinate({0, 0}), 1s, FIELD.coordinate({0.5, 1}));
      },
      throwsMessage("pressThenDrag of the point (0.5, 1) of " + THE_FIELD + "it does not exist"));
}

TEST_F(WebDriverDriverTest, ATouchOfAPointThatFailsSaysSo) {
  expectButton();
  expectScreen();
  server_.expectFault(R"(POST /session/s1/wda/tap {"x":10.0,"y":20.0})", Fault::outcomeUnknown, "no answer came");
  EXPECT_THAT(
      [this] {
        driver_.tap(BUTTON.coordinate({0, 0}));
      },
      throwsMessage("tap of the point (0, 0) of " + THE_BUTTON + UNKNOWN));
}

TEST_F(WebDriverDriverTest, APressOfAPointTakesItsDurationBesidesTheTimeOfACommand) {
  expectButton();
  expectScreen();
  server_.expect(R"(POST /session/s1/wda/touchAndHold {"x":10.0,"y":20.0,"duration":0.0})");
  driver_.press(BUTTON.coordinate({0, 0}), 0s);
  for (const DurationRow& row : DURATIONS) {
    expectButton();
    server_.expect(R"(POST /session/s1/wda/touchAndHold {"x":10.0,"y":20.0,"duration":)" + std::string(row.sent) + "}");
    driver_.press(BUTTON.coordinate({0, 0}), Seconds(row.asked));
    EXPECT_EQ(server_.timeLimits().back(), row.timeLimit) << row.asked;
  }
}

TEST_F(WebDriverDriverTest, APressOutsideTheScreenTakesItsTimeAllTheSame) {
  const Clock::TimePoint start = clock_.now();
  expectButton();
  expectScreen();
  driver_.press(BUTTON.coordinate({-1, 0}), 1500ms);
  EXPECT_EQ(clock_.now() - start, 1500ms);
}

TEST_F(WebDriverDriverTest, ADragGoesFromPointToPoint) {
  expectButton();
  expectScreen();
  expectLookup(FIELD_CHAIN, {{.id = "f1"}});
  server_.expect(
      R"(POST /session/s1/wda/dragfromtoforduration {"duration":0.5,"fromX":10.0,"fromY":20.0,"toX":40.0,"toY":60.0})");
  driver_.pressThenDrag(BUTTON.coordinate({0, 0}), 500ms, FIELD.coordinate({1, 1}));
  EXPECT_EQ(server_.timeLimits().back(), 2500ms);
}

TEST_F(WebDriverDriverTest, ADragThatLeadsBeyondTheScreenEndsAtItsEdge) {
  expectButton();
  expectScreen();
  server_.expect(
      R"(POST /session/s1/wda/dragfromtoforduration {"duration":0.0,"fromX":10.0,"fromY":20.0,"toX":10.0,"toY":200.0})");
  driver_.pressThenDrag(BUTTON.coordinate({0, 0}), 0s, BUTTON.coordinate({0, 100}));
}

TEST_F(WebDriverDriverTest, ADragToNowhereIsLiftedWhereItBegan) {
  expectButton();
  expectScreen();
  server_.expect(
      R"(POST /session/s1/wda/dragfromtoforduration {"duration":0.0,"fromX":10.0,"fromY":20.0,"toX":10.0,"toY":20.0})");
  driver_.pressThenDrag(BUTTON.coordinate({0, 0}), 0s, BUTTON.coordinate({0, INFINITE}));
}

TEST_F(WebDriverDriverTest, ADragFromNowhereTakesItsTimeAllTheSame) {
  const Clock::TimePoint start = clock_.now();
  expectButton();
  expectScreen();
  driver_.pressThenDrag(BUTTON.coordinate({0, 100}), 2s, BUTTON.coordinate({0, 0}));
  EXPECT_EQ(clock_.now() - start, 2s);
}

// The device.

TEST_F(WebDriverDriverTest, EachButtonHasItsName) {
  for (const auto& [button, name] :
       {std::pair(XCUIDeviceButton::volumeUp, "volumeup"), std::pair(XCUIDeviceButton::volumeDown, "volumedown"),
        std::pair(XCUIDeviceButton::home, "home")}) {
    server_.expect(R"(POST /session/s1/wda/pressButton {"name":")" + std::string(name) + "\"}");
    driver_.pressButton(button);
  }
}

TEST_F(WebDriverDriverTest, AButtonEndsWhatALookupServesAndHomeLeavesTheApplication) {
  expectButton();
  EXPECT_TRUE(driver_.exists(BUTTON));
  server_.expect(R"(POST /session/s1/wda/pressButton {"name":"volumeup"})");
  driver_.pressButton(XCUIDeviceButton::volumeUp);
  expectButton();
  EXPECT_TRUE(driver_.exists(BUTTON));
  server_.expect(R"(POST /session/s1/wda/pressButton {"name":"home"})");
  driver_.pressButton(XCUIDeviceButton::home);
  server_.expect(STATE, "3");
  EXPECT_FALSE(driver_.exists(BUTTON));
}

TEST_F(WebDriverDriverTest, AButtonThatFailsSaysSoAndMayHaveLeftTheApplication) {
  server_.expectFault(R"(POST /session/s1/wda/pressButton {"name":"home"})", Fault::outcomeUnknown, "no answer came");
  EXPECT_THAT([this] { driver_.pressButton(XCUIDeviceButton::home); },
              throwsMessage("pressButton of the device over WebDriver at http://host:1: " + UNKNOWN));
  server_.expect(STATE, "4");
  expectButton();
  EXPECT_TRUE(driver_.exists(BUTTON));
}

TEST_F(WebDriverDriverTest, AScreenshotIsThePictureOfTheServer) {
  server_.expect("GET /session/s1/screenshot", R"("iVBOR\r\nw==")");
  const std::optional<Data> picture = driver_.screenshot();
  ASSERT_TRUE(picture);
  EXPECT_EQ(textOf(*picture), "\x89PNG");
  EXPECT_EQ(server_.timeLimits().back(), 4s);
}

TEST_F(WebDriverDriverTest, WithoutAPictureThereIsNoScreenshot) {
  for (const char* const answer : {"null", R"("")", "{}"}) {
    server_.expect("GET /session/s1/screenshot", answer);
    EXPECT_EQ(driver_.screenshot(), std::nullopt) << answer;
  }
}

TEST_F(WebDriverDriverTest, WhatIsNoBase64IsNoScreenshot) {
  server_.expect("GET /session/s1/screenshot", R"("no picture")");
  EXPECT_THAT([this] { driver_.screenshot(); },
              throwsMessage("screenshot of the screen over WebDriver at http://host:1: the server sent no base64"));
  server_.expectError("GET /session/s1/screenshot", "unable to capture screen", "locked");
  EXPECT_THAT(
      [this] { driver_.screenshot(); },
      throwsMessage("screenshot of the screen over WebDriver at http://host:1: unable to capture screen: locked"));
}

TEST_F(WebDriverDriverTest, AnApplicationIsDescribedByTheServer) {
  server_.expect(APPLICATION_PREDICATE, found({{.id = "app", .type = "Application", .label = "Test"}}));
  server_.expect("GET /session/s1/source?format=description", R"("Window, {{0.0, 0.0}, {100.0, 200.0}}\n")");
  EXPECT_EQ(driver_.debugDescription(APP),
            "Attributes: Application, {{10.0, 20.0}, {30.0, 40.0}}, label: 'Test'\n"
            "Element subtree:\n"
            " →Application, {{10.0, 20.0}, {30.0, 40.0}}, label: 'Test'\n"
            "    Window, {{0.0, 0.0}, {100.0, 200.0}}\n"
            "Query chain:\n"
            " →Find: Application 'com.example.test'\n");
}

TEST_F(WebDriverDriverTest, AnApplicationIsDescribedThoughAnotherOneWasLookedIntoLast) {
  server_.expect(APPLICATION_PREDICATE, found({{.id = "app", .type = "Application"}}));
  EXPECT_TRUE(driver_.exists(APP));
  server_.expect(R"(POST /session/s1/wda/apps/state {"bundleId":"com.apple.springboard"})", "4");
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_FALSE(driver_.exists(XCUIApplication(SYSTEM_PROCESS).buttons().firstMatch()));
  server_.expect(pinRequest("s1", "com.example.test"));
  server_.expect("GET /session/s1/source?format=description", R"("Window")");
  EXPECT_THAT(driver_.debugDescription(APP), ::testing::HasSubstr("    Window\n"));
}

TEST_F(WebDriverDriverTest, AnElementIsDescribedByWhatIsBelowIt) {
  expectLookup(BUTTON_CHAIN, {{.id = "e1", .label = "Next", .name = "next"}});
  expectLookup("**/*", {{.id = "e2", .type = "StaticText", .label = "Next"}}, "/element/e1");
  EXPECT_EQ(driver_.debugDescription(BUTTON),
            "Attributes: Button, {{10.0, 20.0}, {30.0, 40.0}}, identifier: 'next', label: 'Next'\n"
            "Element subtree:\n"
            " →Button, {{10.0, 20.0}, {30.0, 40.0}}, identifier: 'next', label: 'Next'\n"
            "    StaticText, {{10.0, 20.0}, {30.0, 40.0}}, label: 'Next'\n"
            "Query chain:\n"
            " →Find: Application 'com.example.test'\n"
            "  ↪︎Find: Descendants matching type Button\n"
            "    ↪︎Find: Element at index 0\n");
}

TEST_F(WebDriverDriverTest, WhatIsAbsentIsDescribedByItsQueryAlone) {
  expectLookup(BUTTON_CHAIN, {});
  EXPECT_EQ(driver_.debugDescription(BUTTON),
            "Query chain:\n"
            " →Find: Application 'com.example.test'\n"
            "  ↪︎Find: Descendants matching type Button\n"
            "    ↪︎Find: Element at index 0\n");
}

// Interruptions.

TEST_F(WebDriverDriverTest, WithAHandlerEachActionLooksForAnAlertOutsideTheSession) {
  const InterruptionMonitorToken token = driver_.addInterruptionMonitor("alert", [](const XCUIElement&) {
    ADD_FAILURE() << "there is no alert";
    return true;
  });
  expectButton();
  EXPECT_TRUE(driver_.exists(BUTTON)) << "a question looks for none";
  server_.expectError("GET /alert/text", "no such alert");
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
  server_.expectError("GET /alert/text", "no such alert");
  expectButton();
  expectScreen();
  server_.expect(R"(POST /session/s1/wda/tap {"x":10.0,"y":20.0})");
  driver_.tap(BUTTON.coordinate({0, 0}));
  driver_.removeInterruptionMonitor(token);
  expectButton();
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
}

TEST_F(WebDriverDriverTest, AHandlerIsGivenTheAlertAndThenTheActionIsCarriedOut) {
  std::vector<std::string> alerts;
  driver_.addInterruptionMonitor("alert", [&](const XCUIElement& alert) {
    alerts.push_back(describe(alert));
    driver_.tap(alert.buttons().firstMatch());
    return true;
  });
  server_.expect("GET /alert/text", R"("Allow?")");
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  expectLookup("**/XCUIElementTypeAlert[-1]", {{.id = "a1", .type = "Alert", .label = "Allow?"}});
  expectLookup(BUTTON_CHAIN, {{.id = "b1"}}, "/element/a1");
  server_.expect("POST /session/s1/element/b1/click {}");
  server_.expectError("GET /alert/text", "no such alert");
  server_.expect(pinRequest("s1", "com.example.test"));
  expectButton();
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
  EXPECT_THAT(alerts, ElementsAre("the system alert \"Allow?\""));
}

TEST_F(WebDriverDriverTest, TextGoesIntoTheFieldOfAnAlert) {
  driver_.addInterruptionMonitor("alert", [this](const XCUIElement& alert) {
    EXPECT_TRUE(driver_.exists(BUTTON)) << "which lets queries look into the application";
    driver_.typeText(alert.descendants(ElementType::textField).firstMatch(), "a");
    return false;
  });
  server_.expect("GET /alert/text", R"("Password?")");
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  expectLookup("**/XCUIElementTypeAlert[-1]", {{.id = "a1", .type = "Alert"}});
  server_.expect(pinRequest("s1", "com.example.test"));
  expectButton();
  expectLookup(FIELD_CHAIN, {{.id = "f1", .type = "TextField"}}, "/element/a1");
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f1","type":"XCUIElementTypeTextField"})");
  server_.expect(R"(POST /session/s1/element/f1/value {"text":"a"})");
  server_.expect(pinRequest("s1", "com.example.test"));
  expectButton();
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
}

TEST_F(WebDriverDriverTest, AnAlertKeepsItsHandleForAsLongAsItIsUp) {
  std::vector<std::string> alerts;
  driver_.addInterruptionMonitor("alert", [&](const XCUIElement& alert) {
    alerts.push_back(describe(alert));
    return true;
  });
  server_.expect("GET /alert/text", R"("Allow?")");
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  expectLookup("**/XCUIElementTypeAlert[-1]", {{.id = "a1", .label = "first"}});
  server_.expect("GET /alert/text", R"("Allow?")");
  expectLookup("**/XCUIElementTypeAlert[-1]", {{.id = "a2", .label = "second"}});
  server_.expect("GET /alert/text", R"("Allow?")");
  expectLookup("**/XCUIElementTypeAlert[-1]", {{.id = "a2", .label = "second"}});
  server_.expect(pinRequest("s1", "com.example.test"));
  expectButton();
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
  EXPECT_THAT(alerts, ElementsAre("the system alert \"first\"", "the system alert \"second\""));
}

TEST_F(WebDriverDriverTest, AnAlertOfTheApplicationItselfIsNoInterruption) {
  driver_.addInterruptionMonitor("alert", [](const XCUIElement&) {
    ADD_FAILURE() << "that alert is the test's own business";
    return true;
  });
  server_.expect("GET /alert/text", R"("Really?")");
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  expectLookup("**/XCUIElementTypeAlert[-1]", {});
  server_.expect(pinRequest("s1", "com.example.test"));
  expectButton();
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
}

TEST_F(WebDriverDriverTest, ALookForAlertsThatFailsIsAFailureOfTheAction) {
  driver_.addInterruptionMonitor("alert", [](const XCUIElement&) { return true; });
  server_.expectError("GET /alert/text", "unknown error", "busy");
  EXPECT_THAT([this] { driver_.tap(BUTTON); }, throwsMessage("tap of " + THE_BUTTON + "unknown error: busy"));
}

TEST_F(WebDriverDriverTest, WhatAHandlerRaisesPasses) {
  driver_.addInterruptionMonitor("alert", [](const XCUIElement&) -> bool { throw std::logic_error("no idea"); });
  server_.expect("GET /alert/text", R"("Allow?")");
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  expectLookup("**/XCUIElementTypeAlert[-1]", {{.id = "a1"}});
  EXPECT_THAT([this] { driver_.tap(BUTTON); }, ThrowsMessage<std::logic_error>("no idea"));
}

/// What is different through the Appium server.
class WebDriverDriverThroughAppium : public DriverWith<Dialect::appium> {
 protected:
  WebDriverDriverThroughAppium() {
    server_.expectOpening("s1");
    server_.expect(scriptRequest("s1", "mobile: terminateApp", BUNDLE), "false");
    server_.expect(scriptRequest("s1", "mobile: launchApp", BUNDLE));
    server_.expect(scriptRequest("s1", "mobile: queryAppState", BUNDLE), "4");
    server_.expect(pinRequest("s1", "com.example.test"));
    driver_.launch("com.example.test");
  }

  static constexpr const char* BUNDLE = R"({"bundleId":"com.example.test"})";
};

TEST_F(WebDriverDriverThroughAppium, GesturesAreScripts) {
  server_.expect(chainRequest(Dialect::appium, "/session/s1", BUTTON_CHAIN), found({{.id = "e1"}}));
  server_.expect(scriptRequest("s1", "mobile: touchAndHold", R"({"elementId":"e1","duration":1.5})"));
  driver_.press(BUTTON, 1500ms);
  expectLookup(BUTTON_CHAIN, {{.id = "e1"}});
  server_.expect(scriptRequest("s1", "mobile: swipe", R"({"elementId":"e1","direction":"left"})"));
  driver_.swipe(BUTTON, SwipeDirection::left);
  expectLookup(BUTTON_CHAIN, {{.id = "e1"}});
  server_.expect("GET /session/s1/window/rect", R"({"x":0,"y":0,"width":100,"height":200})");
  server_.expect(scriptRequest("s1", "mobile: tap", R"({"x":10.0,"y":20.0})"));
  driver_.tap(BUTTON.coordinate({0, 0}));
  server_.expect(scriptRequest("s1", "mobile: pressButton", R"({"name":"volumeup"})"));
  driver_.pressButton(XCUIDeviceButton::volumeUp);
}

TEST_F(WebDriverDriverThroughAppium, AnAlertIsLookedForInTheSystemsProcess) {
  driver_.addInterruptionMonitor("alert", [](const XCUIElement&) { return false; });
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  server_.expectError("GET /session/s1/alert/text", "no such alert");
  server_.expect(pinRequest("s1", "com.example.test"));
  expectLookup(BUTTON_CHAIN, {{.id = "e1"}});
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  server_.expect("GET /session/s1/alert/text", R"("Allow?")");
  expectLookup("**/XCUIElementTypeAlert[-1]", {{.id = "a1"}});
  server_.expect(pinRequest("s1", "com.example.test"));
  expectLookup(BUTTON_CHAIN, {{.id = "e1"}});
  server_.expect("POST /session/s1/element/e1/click {}");
  driver_.tap(BUTTON);
}

TEST_F(WebDriverDriverThroughAppium, TheFocusIsLookedForInTheApplicationThoughTheAlertWasLookedForElsewhere) {
  driver_.addInterruptionMonitor("alert", [](const XCUIElement&) { return false; });
  expectLookup(FIELD_CHAIN, {{.id = "f1", .type = "TextField"}});
  EXPECT_TRUE(driver_.exists(FIELD));
  server_.expect(pinRequest("s1", SYSTEM_PROCESS));
  server_.expectError("GET /session/s1/alert/text", "no such alert");
  server_.expect(pinRequest("s1", "com.example.test"));
  server_.expect("GET /session/s1/element/active", R"({"ELEMENT":"f1","type":"XCUIElementTypeTextField"})");
  server_.expect(R"(POST /session/s1/element/f1/value {"text":"a"})");
  driver_.typeText(FIELD, "a");
}

TEST_F(WebDriverDriverThroughAppium, TheEndOfAWaitIsProved) {
  expectLookup(BUTTON_CHAIN, {});
  server_.expect(scriptRequest("s1", "mobile: isLocked", "{}"), "false");
  EXPECT_EQ(driver_.waitForExistence(BUTTON, 0s), XCTWaiterResult::timedOut);
}

}  // namespace
}  // namespace quobrak::webdriver
