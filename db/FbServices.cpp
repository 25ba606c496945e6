// The script runner and the services manager (backup, restore, users).
#include "FbInternal.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <memory>
#include <utility>

using namespace Firebird;

namespace db {

// ---- Script -------------------------------------------------------------

Script::Script(Database *db, Transaction *tr) : m_db(db), m_tr(tr) {}

// All three results describe the latest run(), which clears them at its start. When run() refuses
// to begin, errorMessage() is set while failedStatement() stays empty, since no statement was
// reached.
QString Script::failedStatement() const { return m_failed; }
QString Script::errorMessage() const { return m_error; }
int Script::statementsRun() const { return m_count; }

namespace {

// The pattern is anchored at both ends, so only a bare COMMIT or COMMIT WORK is taken over by the
// script. "commit work" matches; "COMMIT RETAIN" does not and goes to the server as an ordinary
// statement.
bool isCommit(const QString &statement)
{
    static const QRegularExpression re(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement.trimmed()).hasMatch();
}

// Runs one statement without parameters in tra; returns its statement type.
unsigned runOne(Database *db, ITransaction *tra, const QByteArray &sql, detail::Status &st)
{
    // The length is passed explicitly, so the statement text is not measured by its terminator.
    IStatement *stmt = db->impl()->att->prepare(st.get(), tra, unsigned(sql.size()), sql.constData(),
                                                SQL_DIALECT_V6, 0);
    st.check(db);
    const unsigned type = stmt->getType(st.get());
    if (!st.failed()) {
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            // A select is opened and closed without fetching a row: the script only shows that it
            // can be opened, and its rows are not delivered anywhere.
            IResultSet *rs = stmt->openCursor(st.get(), tra, nullptr, nullptr, nullptr, 0);
            if (!st.failed()) {
                rs->close(st.get());
                // A successful close already gives up the interface, so release() is due only when
                // close fails; doing both would release it twice. The statement's free() and the
                // service's detach() follow the same rule.
                if (st.failed())
                    rs->release();
            }
        } else {
            stmt->execute(st.get(), tra, nullptr, nullptr, nullptr, nullptr);
        }
    }
    if (st.failed()) {
        // The error is copied out before the statement goes. Control must not come back from
        // fail(), because the code below would then use the released statement.
        const Error e = st.error();
        stmt->release();
        detail::fail(db, e);
    }
    stmt->free(st.get());
    if (st.failed())
        stmt->release();
    return type;
}

} // namespace

// Runs the statements in order and stops at the first failure. Nothing is rolled back here: work
// committed earlier in the script stays, and uncommitted work is left in the transaction for the
// caller to decide on.
bool Script::run(const QString &text)
{
    m_failed.clear();
    m_error.clear();
    m_count = 0;
    // The null checks come first because the later conditions dereference both pointers. The
    // transaction must belong to this very database object, as statements are prepared on its
    // attachment.
    if (!m_db || !m_db->connected() || !m_tr || !m_tr->active() || m_tr->database() != m_db) {
        m_error = QStringLiteral("The script needs a connected database and an active transaction on it");
        return false;
    }
    detail::Status st;
    const QStringList statements = split(text);
    for (const QString &statement : statements) {
        bool committed = false;
        try {
            if (isCommit(statement)) {
                m_tr->commit();
                committed = true;
            } else {
                // Stays -1 when every character fits the connection's character set; otherwise it
                // holds the offending position, and the statement is refused before the server
                // sees it.
                qsizetype bad = -1;
                const QByteArray sql = m_db->impl()->charset.encode(statement, &bad);
                if (bad >= 0)
                    throw detail::unencodable(QString(), statement, bad, m_db->impl()->charset);
                // The transaction handle is read anew for each statement and not kept across the
                // loop, because commits and restarts happen in between.
                const unsigned type = runOne(m_db, m_tr->impl()->tra, sql, st);
                // This commit covers the whole transaction, so data changes made by earlier
                // statements and not yet committed become permanent together with the DDL.
                if (type == isc_info_sql_stmt_ddl && m_autoCommitDdl) {
                    m_tr->commit();
                    committed = true;
                }
            }
        } catch (const Error &e) {
            m_failed = statement;
            m_error = e.message();
            return false;
        }
        // Counted before the restart, since the statement itself has succeeded and is committed.
        // If the second statement commits but the restart fails, statementsRun() gives 2 while
        // failedStatement() names that second statement.
        ++m_count;
        if (committed && !restart(statement))
            return false;
    }
    return true;
}

bool Script::restart(const QString &statement)
{
    // The caller counts on getting its transaction back active, so a start
    // that fails after the commit is tried once more.
    try {
        m_tr->start();
        return true;
    } catch (const Error &e) {
        m_failed = statement;
        m_error = QStringLiteral("Committed, but the transaction could not be started again: %1").arg(e.message());
    }
    if (m_db->connected()) {
        try {
            m_tr->start();
        } catch (const Error &) {
            // The first failure says why.
        }
    }
    // The result is false even if the second start worked: the script stops, but the caller may
    // still find its transaction active.
    return false;
}

// ---- Services -----------------------------------------------------------

void Services::setServer(const QString &host) { m_host = host; }
void Services::setUser(const QString &user) { m_user = user; }
void Services::setPassword(const QString &password) { m_password = password; }
// Only backup and restore pass their lines to this function; the other operations discard theirs.
void Services::setOutput(OutputLine output) { m_output = std::move(output); }
// The limit is in seconds between lines, not for the whole operation; zero or less switches it
// off.
void Services::setSilenceLimit(int seconds) { m_silence = seconds; }

namespace {

// A parameter block builder, disposed of on every way out.
class Builder {
public:
    // A constructor that throws never gets its destructor run, so a builder obtained alongside a
    // failure is disposed of here by hand.
    Builder(unsigned kind, detail::Status &st) : m_st(st)
    {
        m_b = detail::util()->getXpbBuilder(st.get(), kind, nullptr, 0);
        if (st.failed()) {
            if (m_b)
                m_b->dispose();
            st.check();
        }
    }
    ~Builder() { m_b->dispose(); }
    Builder(const Builder &) = delete;
    Builder &operator=(const Builder &) = delete;
    // The value is handed over as a zero-terminated string, so it ends at its first zero byte.
    void text(unsigned char tag, const QByteArray &value)
    {
        m_b->insertString(m_st.get(), tag, value.constData());
        m_st.check();
    }
    void number(unsigned char tag, int value)
    {
        m_b->insertInt(m_st.get(), tag, value);
        m_st.check();
    }
    void byte(unsigned char tag, unsigned char value)
    {
        m_b->insertBytes(m_st.get(), tag, &value, 1);
        m_st.check();
    }
    void tag(unsigned char t)
    {
        m_b->insertTag(m_st.get(), t);
        m_st.check();
    }
    unsigned length()
    {
        const unsigned n = m_b->getBufferLength(m_st.get());
        m_st.check();
        return n;
    }
    // The pointer leads into the builder's own memory, so the builder must outlive the call that
    // receives the block.
    const unsigned char *buffer()
    {
        const unsigned char *p = m_b->getBuffer(m_st.get());
        m_st.check();
        return p;
    }
private:
    detail::Status &m_st;
    IXpbBuilder *m_b = nullptr;
};

// One attachment to the services manager, used for one action: begin(), fill the returned block,
// start(), then read the reply with drain() or users(). The destructor detaches on every way out,
// exceptions included.
class ServiceCall {
public:
    ServiceCall(const QString &host, const QString &user, const QString &password)
    {
        // With no host the name is plain "service_mgr", the local server; host "db1" gives
        // "db1:service_mgr".
        const QByteArray name = host.isEmpty() ? QByteArray("service_mgr")
                                               : (host + QStringLiteral(":service_mgr")).toLocal8Bit();
        Builder spb(IXpbBuilder::SPB_ATTACH, m_st);
        if (!user.isEmpty())
            spb.text(isc_spb_user_name, user.toUtf8());
        if (!password.isEmpty())
            spb.text(isc_spb_password, password.toUtf8());
        const unsigned length = spb.length();
        const unsigned char *buffer = spb.buffer();
        IProvider *prov = detail::master()->getDispatcher();
        IService *svc = prov->attachServiceManager(m_st.get(), name.constData(), length, buffer);
        // Released before the check, so a failed attach does not leak the provider. m_svc is set
        // only after the check has passed.
        prov->release();
        m_st.check();
        m_svc = svc;
    }
    ~ServiceCall()
    {
        if (!m_svc)
            return;
        m_svc->detach(m_st.get());
        if (m_st.failed())
            m_svc->release();
    }
    ServiceCall(const ServiceCall &) = delete;
    ServiceCall &operator=(const ServiceCall &) = delete;

    // Starts an action: the first item is the action, then its parameters;
    // the block is built whole before anything goes to the service.
    Builder &begin(unsigned char action)
    {
        m_start = std::make_unique<Builder>(IXpbBuilder::SPB_START, m_st);
        m_start->tag(action);
        return *m_start;
    }
    void start()
    {
        const unsigned length = m_start->length();
        const unsigned char *buffer = m_start->buffer();
        m_svc->start(m_st.get(), length, buffer);
        // The block is dropped before the check, so it is gone whether or not the service accepted
        // it.
        m_start.reset();
        m_st.check();
    }

    // Reads the service's output until it has finished, handing each line
    // to `output` when set; the service's own failure arrives in the status
    // of these calls. Each read waits at most a second, and a service that
    // writes nothing for `silence` seconds (one waiting on a database that
    // someone else holds, say) is given up with an error: the caller never
    // waits without end.
    void drain(const Services::OutputLine &output, int silence)
    {
        // The send block: isc_info_svc_timeout, the value's length (two
        // bytes) and the seconds (four), little-endian.
        const unsigned char sendBuffer[] = { isc_info_svc_timeout, 4, 0, 1, 0, 0, 0 };
        const unsigned sendLength = sizeof sendBuffer;
        const unsigned char items[] = { isc_info_svc_line };
        unsigned char buf[16384];
        QElapsedTimer quiet;
        quiet.start();
        auto waited = [&] {
            // Tested only after a read that brought no text. With a limit of 30, the first such
            // read at or past 30000 ms throws. The multiplication is done in 64 bits so that a
            // large limit cannot overflow.
            if (silence > 0 && quiet.elapsed() >= qint64(silence) * 1000)
                throw Error(QStringLiteral("The services manager gave no answer for %1 s; the operation was "
                                           "given up").arg(silence));
        };
        for (;;) {
            m_svc->query(m_st.get(), sendLength, sendBuffer, sizeof items, items, sizeof buf, buf);
            m_st.check();
            if (buf[0] == isc_info_svc_timeout) {
                waited();
                continue;
            }
            if (buf[0] != isc_info_svc_line)
                return;
            // A line reply is the tag, two length bytes, the text from buf[3], and one more tag.
            // For a 4-byte text that closing tag is at buf[7].
            const unsigned len = replyLength(buf, sizeof buf);
            if (len > 0) {
                quiet.restart();
                if (output)
                    output(QString::fromLocal8Bit(reinterpret_cast<const char *>(buf + 3), int(len)));
                continue;
            }
            // With length zero the following tag sits directly at buf[3]. It tells a pause, where
            // reading goes on, from the end of the output.
            const unsigned char next = buf[3];
            if (next == isc_info_data_not_ready || next == isc_info_svc_timeout || next == isc_info_truncated) {
                waited();
                continue;
            }
            return;
        }
    }

    QStringList users()
    {
        // The reply may come in several pieces; an entry can straddle two.
        const unsigned char items[] = { isc_info_svc_get_users };
        std::vector<unsigned char> buf(32768);   // lengths in the reply are 16-bit
        QByteArray all;
        for (;;) {
            m_svc->query(m_st.get(), 0, nullptr, sizeof items, items, unsigned(buf.size()), buf.data());
            m_st.check();
            const unsigned char *p = buf.data();
            if (*p != isc_info_svc_get_users)
                break;
            const unsigned total = replyLength(p, buf.size());
            all.append(reinterpret_cast<const char *>(p + 3), int(total));
            // Only a truncated reply that brought some data is followed by another query; an empty
            // one ends the loop, which could otherwise spin without progress. Headers are left out
            // of `all`, so the pieces join into one unbroken run of entries.
            if (p[3 + total] != isc_info_truncated || total == 0)
                break;
        }
        QStringList names;
        const auto *q = reinterpret_cast<const unsigned char *>(all.constData());
        const unsigned char *end = q + all.size();
        while (q < end) {
            const unsigned char item = *q++;
            switch (item) {
            case isc_spb_sec_username:
            case isc_spb_sec_firstname:
            case isc_spb_sec_middlename:
            case isc_spb_sec_lastname:
            case isc_spb_sec_groupname: {
                if (end - q < 2)
                    return names;
                // Text items carry a two-byte length, low byte first. For "SYSDBA" the bytes are 6
                // and 0, and q moves on by 8.
                const unsigned n = unsigned(q[0]) | (unsigned(q[1]) << 8);
                if (unsigned(end - q - 2) < n)
                    return names;
                if (item == isc_spb_sec_username)
                    names.append(QString::fromUtf8(reinterpret_cast<const char *>(q + 2), int(n)));
                q += 2 + n;
                break;
            }
            // These items have a fixed four-byte value with no length in front; they are skipped,
            // since only names are returned.
            case isc_spb_sec_userid:
            case isc_spb_sec_groupid:
            case isc_spb_sec_admin:
                q += 4;
                break;
            default:
                return names;   // an item this layer does not know: stop reading
            }
        }
        return names;
    }

private:
    // The length of the item at the head of a reply of `size` bytes: its
    // data and the tag after it must lie inside the buffer, else the reply
    // is refused.
    static unsigned replyLength(const unsigned char *reply, size_t size)
    {
        const unsigned n = unsigned(reply[1]) | (unsigned(reply[2]) << 8);
        // The size test comes first because size - 4 would wrap for a smaller buffer. With 16384
        // bytes the largest accepted length is 16380, which puts the closing tag at index 16383,
        // the last byte.
        if (size < 4 || n > size - 4)
            throw Error(QStringLiteral("The services manager gave a reply longer than its buffer"));
        return n;
    }

    // Declared before m_start, whose builder keeps a reference to it: members are destroyed in
    // reverse order, so the status outlives the builder.
    detail::Status m_st;
    IService *m_svc = nullptr;
    std::unique_ptr<Builder> m_start;
};

} // namespace

void Services::backup(const QString &database, const QString &backupFile)
{
    backup(database, backupFile, BackupOptions{});
}

void Services::backup(const QString &database, const QString &backupFile, const BackupOptions &options)
{
    ServiceCall call(m_host, m_user, m_password);
    Builder &spb = call.begin(isc_action_svc_backup);
    // Both paths are resolved by the server process, so on a remote host they name files there,
    // not on the client.
    spb.text(isc_spb_dbname, database.toLocal8Bit());
    spb.text(isc_spb_bkp_file, backupFile.toLocal8Bit());
    int flags = 0;
    if (options.ignoreLimbo)
        flags |= isc_spb_bkp_ignore_limbo;
    if (options.nonTransportable)
        flags |= isc_spb_bkp_non_transportable;
    if (flags)
        spb.number(isc_spb_options, flags);
    // Verbose output also feeds the silence limit: each line restarts its clock, so a long backup
    // that keeps reporting is not given up.
    spb.tag(isc_spb_verbose);
    call.start();
    call.drain(m_output, m_silence);
}

void Services::restore(const QString &backupFile, const QString &database, bool replace)
{
    RestoreOptions options;
    options.replace = replace;
    restore(backupFile, database, options);
}

void Services::restore(const QString &backupFile, const QString &database, const RestoreOptions &options)
{
    ServiceCall call(m_host, m_user, m_password);
    Builder &spb = call.begin(isc_action_svc_restore);
    spb.text(isc_spb_bkp_file, backupFile.toLocal8Bit());
    spb.text(isc_spb_dbname, database.toLocal8Bit());
    // Exactly one of the two modes is always set: replace allows overwriting an existing database,
    // create refuses one.
    int flags = options.replace ? isc_spb_res_replace : isc_spb_res_create;
    if (options.deactivateIndexes)
        flags |= isc_spb_res_deactivate_idx;
    spb.number(isc_spb_options, flags);
    // A page size of zero or less is left out of the block, leaving the choice to the server.
    if (options.pageSize > 0)
        spb.number(isc_spb_res_page_size, options.pageSize);
    spb.tag(isc_spb_verbose);
    call.start();
    call.drain(m_output, m_silence);
}

void Services::addUser(const QString &user, const QString &password)
{
    ServiceCall call(m_host, m_user, m_password);
    Builder &spb = call.begin(isc_action_svc_add_user);
    spb.text(isc_spb_sec_username, user.toUtf8());
    spb.text(isc_spb_sec_password, password.toUtf8());
    call.start();
    // No lines are wanted, but the reply must still be read: start() only launches the action, and
    // a refusal such as a duplicate user can arrive during the reads.
    call.drain({}, m_silence);
}

void Services::setForcedWrites(const QString &database, bool on)
{
    ServiceCall call(m_host, m_user, m_password);
    Builder &spb = call.begin(isc_action_svc_properties);
    spb.text(isc_spb_dbname, database.toLocal8Bit());
    // Synchronous mode is what forced writes means: pages go to disk at once instead of waiting in
    // the operating system's cache.
    spb.byte(isc_spb_prp_write_mode, on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async);
    call.start();
    call.drain({}, m_silence);
}

void Services::shutdownSingle(const QString &database)
{
    ServiceCall call(m_host, m_user, m_password);
    Builder &spb = call.begin(isc_action_svc_properties);
    spb.text(isc_spb_dbname, database.toLocal8Bit());
    spb.byte(isc_spb_prp_shutdown_mode, isc_spb_prp_sm_single);
    // No wait: with any attachment there the call fails and nothing changes.
    spb.number(isc_spb_prp_attachments_shutdown, 0);
    call.start();
    call.drain({}, m_silence);
}

// Undoes shutdownSingle() by returning the database to normal, multi-user access.
void Services::bringOnline(const QString &database)
{
    ServiceCall call(m_host, m_user, m_password);
    Builder &spb = call.begin(isc_action_svc_properties);
    spb.text(isc_spb_dbname, database.toLocal8Bit());
    spb.byte(isc_spb_prp_online_mode, isc_spb_prp_sm_normal);
    call.start();
    call.drain({}, m_silence);
}

QStringList Services::listUsers()
{
    ServiceCall call(m_host, m_user, m_password);
    call.begin(isc_action_svc_display_user);
    call.start();
    // The answer is a block of tagged entries and not text lines, so users() reads it in place of
    // drain().
    return call.users();
}

} // namespace db
