/*
 * Runs a local TLS server with a self-signed certificate and posts to it through HttpTransfer, to
 * show that both the issuer and the host name are checked. SetUp makes the certificate and starts
 * the server thread, post returns the transfer's result code, and TearDown stops the server before
 * joining its thread.
 */
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Classes/Net/HttpTransfer.h"
#include "NetFixture.h"

namespace {

// An HTTPS endpoint with a certificate for "localhost" made for the test by the openssl tool.
class HttpsTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        cert = dataDir + "/cert.pem";
        key = dataDir + "/key.pem";
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost "
                                "-addext subjectAltName=DNS:localhost -keyout " + key + " -out " + cert +
                                " >/dev/null 2>&1";
        // Skipping here leaves tls null, which is why TearDown tests it before stopping and
        // joining.
        if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(cert)) GTEST_SKIP() << "no openssl tool";
        tls = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        tls->Post("/bubble/index.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"errno":0,"results":[]})", "application/json; charset=utf-8");
        });
        // Binding before the thread starts makes the port known to post.
        port = tls->bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { tls->listen_after_bind(); });
    }
    void TearDown() override {
        if (tls) {
            tls->stop();
            serving.join();
        }
        // The CA bundle is a static setting that would otherwise reach later tests.
        HttpTransfer::setCaBundle("");
        NetFixture::TearDown();
    }
    int post(const std::string& host) {
        HttpTransfer t(HttpTransfer::Profile::CommandBatch,
                       "https://" + host + ":" + std::to_string(port) + "/bubble/index.php");
        t.setBody("{}");
        t.setTimeouts(3, 5);
        return t.perform();
    }

    std::string cert, key;
    std::unique_ptr<httplib::SSLServer> tls;
    std::thread serving;
    int port = 0;
};

TEST_F(HttpsTest, CertificateAndHostAreVerified) {
    EXPECT_EQ(post("localhost"), 60) << "an unknown issuer is refused";
    HttpTransfer::setCaBundle(cert);
    EXPECT_EQ(post("localhost"), 0) << "a trusted certificate for the host is accepted";
    // Same server and same bundle as the accepted request, so only the host name differs from the
    // certificate.
    EXPECT_EQ(post("127.0.0.1"), 60) << "a certificate for another host is refused";
}

}  // namespace
