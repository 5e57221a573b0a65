/*
 * Builds a small certificate chain in memory with OpenSSL and hands it out as PEM text. The
 * authority makes its key and signs its own certificate on construction; Issue then makes a new
 * key and a certificate signed by the authority's key. A client that is to accept the issued
 * certificates has to trust the authority's PEM, while the server gets the issued pair. Both kinds
 * pass through the same steps, with signing last because the signature covers all the fields and
 * extensions set before it.
 */
#pragma once

// An authority and server certificates made at test time, so no key ever sits in the tree.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace Pelloran::Testing {

struct IssuedCertificate {
    std::string CertificatePem;
    std::string KeyPem;
};

class TestAuthority {
public:
    // A self-signed P-256 authority named `name`.
    explicit TestAuthority(const std::string& name = "Pelloran Test Authority") : key_(NewKey()) {
        cert_.reset(X509_new());
        Fill(cert_.get(), name, 1);
        // Subject and issuer are the same name here, so the subject must already have been filled
        // in.
        X509_set_issuer_name(cert_.get(), X509_get_subject_name(cert_.get()));
        X509_set_pubkey(cert_.get(), key_.get());
        AddExtension(cert_.get(), cert_.get(), NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert_.get(), cert_.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        // The identifier is a hash of the public key, so the key has to be set first. Issued
        // certificates refer to it.
        AddExtension(cert_.get(), cert_.get(), NID_subject_key_identifier, "hash");
        if (X509_sign(cert_.get(), key_.get(), EVP_sha256()) == 0) throw std::runtime_error("signing the authority");
    }

    std::string CertificatePem() const { return Pem(cert_.get()); }

    // A server certificate for the given subject alternative names, e.g. {"DNS:localhost", "IP:127.0.0.1"}.
    IssuedCertificate Issue(const std::vector<std::string>& alternativeNames) {
        Key key = NewKey();
        Cert cert(X509_new());
        // The authority itself has serial 1, so the first issued certificate gets 2 and the next
        // 3.
        Fill(cert.get(), "Pelloran Test Server", ++serial_);
        X509_set_issuer_name(cert.get(), X509_get_subject_name(cert_.get()));
        X509_set_pubkey(cert.get(), key.get());
        std::string names;
        for (const auto& name : alternativeNames) names += (names.empty() ? "" : ",") + name;
        AddExtension(cert.get(), cert_.get(), NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), cert_.get(), NID_ext_key_usage, "serverAuth");
        // Copied from the authority's subject key identifier; with "always", making the extension
        // fails if the authority has none.
        AddExtension(cert.get(), cert_.get(), NID_authority_key_identifier, "keyid:always");
        if (!names.empty()) AddExtension(cert.get(), cert_.get(), NID_subject_alt_name, names);
        if (X509_sign(cert.get(), key_.get(), EVP_sha256()) == 0) throw std::runtime_error("signing a certificate");
        return {Pem(cert.get()), KeyPem(key.get())};
    }

private:
    struct KeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct CertFree {
        void operator()(X509* cert) const { X509_free(cert); }
    };
    using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
    using Cert = std::unique_ptr<X509, CertFree>;

    static Key NewKey() {
        Key key(EVP_EC_gen("P-256"));
        if (!key) throw std::runtime_error("making a P-256 key");
        return key;
    }

    static void Fill(X509* cert, const std::string& commonName, long serial) {
        // Versions count from zero, so 2 means X.509 v3, which extensions require.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
        // Valid from an hour ago, which tolerates a clock slightly behind, until a day (86,400
        // seconds) from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    }

    static void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // The context tells OpenSSL whose keys the identifiers come from; the authority passes
        // itself as both issuer and subject.
        X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        if (!extension) throw std::runtime_error("making a certificate extension");
        // Adds a copy, so the extension made above is still ours to free.
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }

    template <class Write>
    static std::string ToPem(Write write) {
        BIO* bio = BIO_new(BIO_s_mem());
        write(bio);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The data pointer refers to the BIO's own memory, so the text is copied out before the
        // BIO is freed.
        std::string text(data, static_cast<size_t>(size));
        BIO_free(bio);
        return text;
    }
    static std::string Pem(X509* cert) {
        return ToPem([cert](BIO* bio) { PEM_write_bio_X509(bio, cert); });
    }
    static std::string KeyPem(EVP_PKEY* key) {
        // No cipher is given, so the key is written unencrypted and loads without a password.
        return ToPem([key](BIO* bio) { PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
    }

    Key key_;
    Cert cert_;
    long serial_ = 1;
};

} // namespace Pelloran::Testing
