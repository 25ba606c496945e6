// The script runner and the services manager (backup, restore, users).
#include "FbInternal.h"

#include <QRegularExpression>

using namespace Firebird;

namespace db {

// ---- Script -------------------------------------------------------------

Script::Script(Database *db, Transaction *tr) : m_db(db), m_tr(tr) {}

QString Script::failedStatement() const { return m_failed; }
QString Script::errorMessage() const { return m_error; }
int Script::statementsRun() const { return m_count; }

namespace {

bool isCommit(const QString &statement)
{
    static const QRegularExpression re(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement.trimmed()).hasMatch();
}

// Runs one statement without parameters in tra; returns its statement type.
unsigned runOne(IAttachment *att, ITransaction *tra, const QByteArray &sql, detail::Status &st)
{
    IStatement *stmt = att->prepare(st.get(), tra, unsigned(sql.size()), sql.constData(), SQL_DIALECT_V6, 0);
    st.check();
    const unsigned type = stmt->getType(st.get());
    if (!st.failed()) {
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            IResultSet *rs = stmt->openCursor(st.get(), tra, nullptr, nullptr, nullptr, 0);
            if (!st.failed()) {
                rs->close(st.get());
                if (st.failed())
                    rs->release();
            }
        } else {
            stmt->execute(st.get(), tra, nullptr, nullptr, nullptr, nullptr);
        }
    }
    if (st.failed()) {
        const Error e = st.error();
        stmt->release();
        throw e;
    }
    stmt->free(st.get());
    if (st.failed())
        stmt->release();
    return type;
}

} // namespace

bool Script::run(const QString &text)
{
    m_failed.clear();
    m_error.clear();
    m_count = 0;
    if (!m_db || !m_db->connected() || !m_tr || !m_tr->active() || m_tr->database() != m_db) {
        m_error = QStringLiteral("The script needs a connected database and an active transaction on it");
        return false;
    }
    detail::Status st;
    const QStringList statements = split(text);
    for (const QString &statement : statements) {
        try {
            if (isCommit(statement)) {
                m_tr->commit();
                m_tr->start();
            } else {
                const QByteArray sql = m_db->impl()->charset.encode(statement);
                const unsigned type = runOne(m_db->impl()->att, m_tr->impl()->tra, sql, st);
                if (type == isc_info_sql_stmt_ddl && m_autoCommitDdl) {
                    m_tr->commit();
                    m_tr->start();
                }
            }
        } catch (const Error &e) {
            m_failed = statement;
            m_error = e.message();
            return false;
        }
        ++m_count;
    }
    return true;
}

// ---- Services -----------------------------------------------------------

void Services::setServer(const QString &host) { m_host = host; }
void Services::setUser(const QString &user) { m_user = user; }
void Services::setPassword(const QString &password) { m_password = password; }

namespace {

class ServiceCall {
public:
    ServiceCall(const QString &host, const QString &user, const QString &password)
    {
        const QByteArray name = host.isEmpty() ? QByteArray("service_mgr")
                                               : (host + QStringLiteral(":service_mgr")).toLocal8Bit();
        IXpbBuilder *spb = detail::util()->getXpbBuilder(m_st.get(), IXpbBuilder::SPB_ATTACH, nullptr, 0);
        m_st.check();
        if (!user.isEmpty())
            spb->insertString(m_st.get(), isc_spb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            spb->insertString(m_st.get(), isc_spb_password, password.toUtf8().constData());
        if (!m_st.failed()) {
            IProvider *prov = detail::master()->getDispatcher();
            m_svc = prov->attachServiceManager(m_st.get(), name.constData(), spb->getBufferLength(m_st.get()),
                                               spb->getBuffer(m_st.get()));
            prov->release();
        }
        spb->dispose();
        m_st.check();
    }
    ~ServiceCall()
    {
        if (!m_svc)
            return;
        m_svc->detach(m_st.get());
        if (m_st.failed())
            m_svc->release();
    }

    // Starts an action: the first item is the action, then its parameters.
    IXpbBuilder *begin(unsigned char action)
    {
        m_start = detail::util()->getXpbBuilder(m_st.get(), IXpbBuilder::SPB_START, nullptr, 0);
        m_st.check();
        m_start->insertTag(m_st.get(), action);
        m_st.check();
        return m_start;
    }
    void text(unsigned char tag, const QByteArray &value)
    {
        m_start->insertString(m_st.get(), tag, value.constData());
        m_st.check();
    }
    void number(unsigned char tag, int value)
    {
        m_start->insertInt(m_st.get(), tag, value);
        m_st.check();
    }
    void tag(unsigned char t)
    {
        m_start->insertTag(m_st.get(), t);
        m_st.check();
    }
    void start()
    {
        m_svc->start(m_st.get(), m_start->getBufferLength(m_st.get()), m_start->getBuffer(m_st.get()));
        m_start->dispose();
        m_start = nullptr;
        m_st.check();
    }

    // Reads the service's output until it has finished; the service's own
    // failure arrives in the status of these calls.
    void drain()
    {
        const unsigned char items[] = { isc_info_svc_line };
        unsigned char buf[16384];
        for (;;) {
            m_svc->query(m_st.get(), 0, nullptr, sizeof items, items, sizeof buf, buf);
            m_st.check();
            if (buf[0] != isc_info_svc_line)
                return;
            const unsigned len = unsigned(buf[1]) | (unsigned(buf[2]) << 8);
            if (len > 0)
                continue;
            const unsigned char next = buf[3];
            if (next == isc_info_data_not_ready || next == isc_info_svc_timeout || next == isc_info_truncated)
                continue;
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
            const unsigned total = unsigned(p[1]) | (unsigned(p[2]) << 8);
            all.append(reinterpret_cast<const char *>(p + 3), int(total));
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
                const unsigned n = unsigned(q[0]) | (unsigned(q[1]) << 8);
                if (unsigned(end - q - 2) < n)
                    return names;
                if (item == isc_spb_sec_username)
                    names.append(QString::fromUtf8(reinterpret_cast<const char *>(q + 2), int(n)));
                q += 2 + n;
                break;
            }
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
    detail::Status m_st;
    IService *m_svc = nullptr;
    IXpbBuilder *m_start = nullptr;
};

} // namespace

void Services::backup(const QString &database, const QString &backupFile)
{
    ServiceCall call(m_host, m_user, m_password);
    call.begin(isc_action_svc_backup);
    call.text(isc_spb_dbname, database.toLocal8Bit());
    call.text(isc_spb_bkp_file, backupFile.toLocal8Bit());
    call.tag(isc_spb_verbose);
    call.start();
    call.drain();
}

void Services::restore(const QString &backupFile, const QString &database, bool replace)
{
    ServiceCall call(m_host, m_user, m_password);
    call.begin(isc_action_svc_restore);
    call.text(isc_spb_bkp_file, backupFile.toLocal8Bit());
    call.text(isc_spb_dbname, database.toLocal8Bit());
    call.number(isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
    call.tag(isc_spb_verbose);
    call.start();
    call.drain();
}

void Services::addUser(const QString &user, const QString &password)
{
    ServiceCall call(m_host, m_user, m_password);
    call.begin(isc_action_svc_add_user);
    call.text(isc_spb_sec_username, user.toUtf8());
    call.text(isc_spb_sec_password, password.toUtf8());
    call.start();
    call.drain();
}

QStringList Services::listUsers()
{
    ServiceCall call(m_host, m_user, m_password);
    call.begin(isc_action_svc_display_user);
    call.start();
    return call.users();
}

} // namespace db
