// Connections and transactions of the access layer, and the client's entry
// points and error reporting they share with queries and services.
#include "FbInternal.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>

using namespace Firebird;

namespace db::detail {

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

IUtil *util()
{
    static IUtil *u = master()->getUtilInterface();
    return u;
}

Status::Status()
    : m_status(master()->getStatus()), m_wrapper(m_status)
{
}

Status::~Status()
{
    m_status->dispose();
}

Error errorFromStatus(IStatus *status)
{
    char buffer[4096];
    const unsigned n = util()->formatStatus(buffer, sizeof buffer - 1, status);
    const QByteArray raw(buffer, int(std::min<unsigned>(n, sizeof buffer - 1)));
    // Messages come in the system's encoding (UTF-8); names quoted from the
    // database may still arrive as Windows-1252 bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(raw);
    if (utf8.hasError()) {
        Charset cs;
        Charset::lookup(QStringLiteral("WIN1252"), &cs);
        text = cs.decode(raw.constData(), int(raw.size()));
    }
    const ISC_STATUS *v = status->getErrors();
    const int sqlCode = int(isc_sqlcode(v));
    // The vector is a list of clusters, each a kind and its value (a counted
    // string takes two), ended by isc_arg_end.
    QList<long> codes;
    for (const ISC_STATUS *p = v; p && *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.append(long(*p));
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    return Error(text.trimmed(), sqlCode, codes);
}

bool connectionGone(const Error &e)
{
    // The client's codes for a server or network that went away, and the
    // engine's for an attachment or database shut down under its users.
    static const long gone[] = {
        isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
        isc_conn_lost, isc_att_shutdown, isc_shutdown, isc_net_server_shutdown, isc_bad_db_handle,
    };
    for (long code : e.gdsCodes())
        if (std::find(std::begin(gone), std::end(gone), code) != std::end(gone))
            return true;
    return false;
}

void fail(Database *db, const Error &e)
{
    if (db)
        db->impl()->gone(e);
    throw e;
}

namespace {

// Collects the items of a parameter block and disposes of the builder.
class Xpb {
public:
    Xpb(unsigned kind, Status &st) : m_st(st)
    {
        m_b = util()->getXpbBuilder(st.get(), kind, nullptr, 0);
        st.check();
    }
    ~Xpb() { if (m_b) m_b->dispose(); }
    void text(unsigned char tag, const QString &value)
    {
        m_b->insertString(m_st.get(), tag, value.toUtf8().constData());
        m_st.check();
    }
    void number(unsigned char tag, int value)
    {
        m_b->insertInt(m_st.get(), tag, value);
        m_st.check();
    }
    const unsigned char *data()
    {
        const unsigned char *p = m_b->getBuffer(m_st.get());
        m_st.check();
        return p;
    }
    unsigned size()
    {
        const unsigned n = m_b->getBufferLength(m_st.get());
        m_st.check();
        return n;
    }
private:
    Status &m_st;
    IXpbBuilder *m_b = nullptr;
};

IProvider *dispatcher()
{
    static IProvider *p = master()->getDispatcher();
    return p;
}

QByteArray fileName(const QString &name)
{
    return name.toLocal8Bit();
}

template <class T>
void addOnce(std::vector<T *> &list, T *item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <class T>
void removeAll(std::vector<T *> &list, T *item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Every transaction of the layer: read committed, newest committed version
// of a record, and a conflict fails at once instead of waiting.
const unsigned char kTpb[] = {
    isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait,
};

} // namespace

TraceListener traceListener;

} // namespace db::detail

namespace db {

using detail::Status;

Error::Error(const QString &message, int sqlCode, long gdsCode)
    : Error(message, sqlCode, gdsCode ? QList<long>{gdsCode} : QList<long>())
{
}

Error::Error(const QString &message, int sqlCode, const QList<long> &gdsCodes)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCodes(gdsCodes)
{
}

TextError::TextError(const QString &message, const QString &parameter, const QString &character)
    : Error(message), m_parameter(parameter), m_character(character)
{
}

// ---- registries --------------------------------------------------------

void Database::Impl::bind(Transaction::Impl *t) { detail::addOnce(transactions, t); }
void Database::Impl::unbind(Transaction::Impl *t) { detail::removeAll(transactions, t); }
void Database::Impl::bind(Query::Impl *q) { detail::addOnce(queries, q); }
void Database::Impl::unbind(Query::Impl *q) { detail::removeAll(queries, q); }
void Transaction::Impl::bind(Query::Impl *q) { detail::addOnce(queries, q); }
void Transaction::Impl::unbind(Query::Impl *q) { detail::removeAll(queries, q); }

void Transaction::Impl::ended()
{
    const auto list = queries;
    for (Query::Impl *q : list)
        q->closeCursor();
}

// ---- Database ----------------------------------------------------------

Database::Database() : d(std::make_unique<Impl>())
{
    d->owner = this;
}

Database::~Database()
{
    close();
    const auto ts = d->transactions;
    for (Transaction::Impl *t : ts)
        t->db = nullptr;
    const auto qs = d->queries;
    for (Query::Impl *q : qs)
        q->unbindDatabase();
}

void Database::setDatabaseName(const QString &name) { d->name = name; }
QString Database::databaseName() const { return d->name; }
void Database::setUser(const QString &user) { d->user = user; }
QString Database::user() const { return d->user; }
void Database::setPassword(const QString &password) { d->password = password; }
void Database::setRole(const QString &role) { d->role = role; }
void Database::setCharacterSet(const QString &charset) { d->charset.name = charset; }
void Database::setShutdownSingle(bool on) { d->shutdownSingle = on; }
QString Database::characterSet() const { return d->charset.name; }
bool Database::connected() const { return d->att != nullptr; }
bool Database::lost() const { return d->lost; }

void Database::open()
{
    if (d->att)
        return;
    detail::Charset cs;
    if (!detail::Charset::lookup(d->charset.name, &cs))
        throw Error(QStringLiteral("Character set %1 is not supported").arg(d->charset.name));
    d->charset = cs;
    Status &st = d->status;
    detail::Xpb dpb(IXpbBuilder::DPB, st);
    if (!d->user.isEmpty())
        dpb.text(isc_dpb_user_name, d->user);
    if (!d->password.isEmpty())
        dpb.text(isc_dpb_password, d->password);
    if (!d->role.isEmpty())
        dpb.text(isc_dpb_sql_role_name, d->role);
    dpb.text(isc_dpb_lc_ctype, cs.name);
    if (d->shutdownSingle) {
        // No wait for others to leave: with any attachment there the
        // shutdown fails at once.
        d->shutdownSingle = false;
        dpb.number(isc_dpb_shutdown, isc_dpb_shut_attachment | isc_dpb_shut_single);
        dpb.number(isc_dpb_shutdown_delay, 0);
    }
    const QByteArray file = detail::fileName(d->name);
    IAttachment *att = detail::dispatcher()->attachDatabase(st.get(), file.constData(), dpb.size(), dpb.data());
    st.check();
    d->att = att;
    d->lost = false;
}

void Database::close()
{
    d->drop();
}

void Database::Impl::drop()
{
    if (!att)
        return;
    const auto qs = queries;
    for (Query::Impl *q : qs)
        if (q->preparedOn == owner)
            q->releaseStatement();
    const auto ts = transactions;
    for (Transaction::Impl *t : ts) {
        if (!t->tra)
            continue;
        t->ended();
        t->tra->rollback(status.get());
        if (status.failed())
            t->tra->release();
        t->tra = nullptr;
    }
    // A failed detach (the server went away) still leaves nothing to use.
    att->detach(status.get());
    if (status.failed())
        att->release();
    att = nullptr;
}

bool Database::Impl::gone(const Error &e)
{
    if (!att)
        return lost;
    bool isGone = detail::connectionGone(e);
    if (!isGone && e.sqlCode() == -902) {
        // Other fatal errors may or may not have taken the attachment with
        // them: it is gone when it no longer answers.
        Status probe;
        att->ping(probe.get());
        isGone = probe.failed();
    }
    if (isGone) {
        lost = true;
        drop();
    }
    return isGone;
}

void Database::createDatabase(const QString &name, const QString &user, const QString &password,
                              const QString &charset, int pageSize)
{
    detail::Charset cs;
    if (!detail::Charset::lookup(charset, &cs))
        throw Error(QStringLiteral("Character set %1 is not supported").arg(charset));
    Status st;
    detail::Xpb dpb(IXpbBuilder::DPB, st);
    if (!user.isEmpty())
        dpb.text(isc_dpb_user_name, user);
    if (!password.isEmpty())
        dpb.text(isc_dpb_password, password);
    dpb.number(isc_dpb_page_size, pageSize);
    dpb.number(isc_dpb_sql_dialect, 3);
    dpb.text(isc_dpb_set_db_charset, cs.name);
    dpb.text(isc_dpb_lc_ctype, cs.name);
    const QByteArray file = detail::fileName(name);
    IAttachment *att = detail::dispatcher()->createDatabase(st.get(), file.constData(), dpb.size(), dpb.data());
    st.check();
    att->detach(st.get());
    if (st.failed()) {
        att->release();
        st.check();
    }
}

// ---- Transaction -------------------------------------------------------

Transaction::Transaction(Database *db) : d(std::make_unique<Impl>())
{
    setDatabase(db);
}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (const Error &) {
        // Nothing is left to undo once the handle is gone.
    }
    const auto qs = d->queries;
    for (Query::Impl *q : qs)
        q->unbindTransaction();
    if (d->db)
        d->db->impl()->unbind(d.get());
}

void Transaction::setDatabase(Database *db)
{
    if (db == d->db)
        return;
    if (d->tra)
        throw Error(QStringLiteral("An active transaction cannot move to another database"));
    if (d->db)
        d->db->impl()->unbind(d.get());
    d->db = db;
    if (db)
        db->impl()->bind(d.get());
}

Database *Transaction::database() const { return d->db; }
bool Transaction::active() const { return d->tra != nullptr; }

void Transaction::start()
{
    if (d->tra)
        return;
    if (!d->db || !d->db->connected())
        throw Error(QStringLiteral("The transaction's database is not connected"));
    ITransaction *tra = d->db->impl()->att->startTransaction(d->status.get(), sizeof detail::kTpb, detail::kTpb);
    d->status.check(d->db);
    d->tra = tra;
    detail::trace(TraceEvent::Kind::Start, d->db, this);
}

void Transaction::commit()
{
    if (!d->tra)
        throw Error(QStringLiteral("The transaction is not active"));
    d->ended();
    d->tra->commit(d->status.get());
    // A failed commit leaves the transaction active, unless the connection
    // went with it.
    d->status.check(d->db);
    d->tra = nullptr;
    detail::trace(TraceEvent::Kind::Commit, d->db, this);
}

void Transaction::commitRetaining()
{
    if (!d->tra)
        throw Error(QStringLiteral("The transaction is not active"));
    // The transaction and its cursors stay as they are: nothing is ended.
    d->tra->commitRetaining(d->status.get());
    d->status.check(d->db);
}

void Transaction::rollback()
{
    if (!d->tra)
        return;
    d->ended();
    d->tra->rollback(d->status.get());
    if (d->status.failed()) {
        const Error e = d->status.error();
        d->tra->release();
        d->tra = nullptr;
        // Of a connection that is gone the server keeps nothing to undo.
        if (d->db && d->db->impl()->gone(e))
            return;
        throw e;
    }
    d->tra = nullptr;
    detail::trace(TraceEvent::Kind::Rollback, d->db, this);
}

void setTraceListener(TraceListener listener) { detail::traceListener = std::move(listener); }

} // namespace db
