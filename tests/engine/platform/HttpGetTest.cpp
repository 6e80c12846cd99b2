/*
 * Runs HttpGet against a small server on the local machine, so replies, silence and refused
 * connections can be produced at will. A request starts when it is constructed; the tests then
 * wait with WaitFor and read the response, which separates success (ok) from the HTTP status and
 * the error text. Where no HTTP reply arrives, the status is 0. The last tests cover URLs refused
 * without waiting and requests destroyed while still pending.
 */
#include "engine/platform/HttpGet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "support/LocalHttpServer.h"

namespace engine {
namespace {

using testing_support::LocalHttpServer;

// Polls like the main loop would, with an upper bound so a broken client cannot hang the suite.
const HttpResponse* WaitFor(const HttpGet& request) {
    // 3000 rounds of 10 ms give a limit of about 30 seconds, well above the 1 and 5 second
    // timeouts of the requests that are waited for. Callers check the result for null before using
    // it.
    for (int i = 0; i < 3000 && !request.IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return request.Poll();
}

TEST(HttpGet, FetchesTheBodyOfA200Reply) {
    const std::string body = R"({"ip":"127.0.0.1","country":"DE"})";
    LocalHttpServer server(LocalHttpServer::Mode::Answer, LocalHttpServer::Reply(200, body));
    HttpGet request(server.Url("/json"), 5);
    const HttpResponse* response = WaitFor(request);
    ASSERT_NE(response, nullptr);
    EXPECT_TRUE(response->ok) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, body);
    EXPECT_TRUE(response->error.empty());
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests that the request begins
    // with that line.
    EXPECT_EQ(requests[0].rfind("GET /json HTTP/1.1\r\n", 0), 0u) << requests[0];
}

// A 404 is a complete reply: ok is false and the error names the code, yet the body is still
// delivered.
TEST(HttpGet, ErrorStatusIsNotOkButKeepsStatusAndBody) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, LocalHttpServer::Reply(404, "missing"));
    HttpGet request(server.Url(), 5);
    const HttpResponse* response = WaitFor(request);
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->ok);
    EXPECT_EQ(response->status, 404);
    EXPECT_EQ(response->body, "missing");
    EXPECT_NE(response->error.find("404"), std::string::npos);
}

TEST(HttpGet, SilentServerEndsInTimeout) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent, "");
    HttpGet request(server.Url(), 1);
    // The server doesn't answer, so the request must still be running right after construction;
    // only its own 1 second timeout ends it.
    EXPECT_FALSE(request.IsDone());
    const HttpResponse* response = WaitFor(request);
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->ok);
    EXPECT_EQ(response->status, 0);
    EXPECT_NE(response->error.find("timed out"), std::string::npos) << response->error;
}

TEST(HttpGet, ClosedPortIsRefused) {
    HttpGet request("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/", 5);
    const HttpResponse* response = WaitFor(request);
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->ok);
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->error.empty());
    EXPECT_TRUE(response->body.empty());
}

TEST(HttpGet, OversizedReplyFails) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer,
                           LocalHttpServer::Reply(200, std::string(5000, 'x')));
    // The third argument limits the body to 1000 bytes and the reply has 5000. The body must come
    // back empty, not cut to the first 1000 bytes.
    HttpGet request(server.Url(), 5, 1000);
    const HttpResponse* response = WaitFor(request);
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->ok);
    EXPECT_TRUE(response->body.empty());
    EXPECT_NE(response->error.find("larger"), std::string::npos) << response->error;
}

TEST(HttpGet, NonWebSchemesFinishAtOnceWithoutNetwork) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", ""}) {
        HttpGet request(url, 5);
        // There is no WaitFor here: the request has to be done as soon as the constructor returns.
        // The assertion also guards the Poll() dereferences below.
        ASSERT_TRUE(request.IsDone()) << url;
        EXPECT_FALSE(request.Poll()->ok);
        EXPECT_NE(request.Poll()->error.find("http"), std::string::npos);
    }
}

TEST(HttpGet, DestroyingAPendingRequestIsSafe) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent, "");
    // A long timeout: the destructor must cancel rather than wait it out.
    for (int i = 0; i < 5; ++i) {
        auto request = std::make_unique<HttpGet>(server.Url(), 60);
        // Even rounds destroy the request at once and odd rounds after 20 ms, so cancelling is
        // tried both right at the start and a little later. Waiting out the timeouts would take 5
        // x 60 seconds.
        if (i % 2 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(request->IsDone());
        request.reset();
    }
}

}  // namespace
}  // namespace engine
