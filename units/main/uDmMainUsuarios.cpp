// TdmMain: the program's users with their access codes, and the function
// locks that tell every station that an exclusive function is running.
//
// Every value of usuarios and AcessosUsuario is stored enciphered, and the
// cipher gives another text each time, so a stored name is found through
// the two lists held for the run: the plain names and, at the same index,
// the names exactly as stored.
#include "uDmMain.h"

#include "uCriptografia.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QDate>

#include <optional>

namespace {

qsizetype IndiceSemCaixa(const QStringList &lista, const QString &nome)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A stored value, deciphered; nothing when it is no cipher text of this
// installation. A stored value that does not decipher is missing: it never
// equals a typed name or password, nor the administrator flag, not even the
// empty text that the cipher gives for it.
std::optional<QString> Decifrado(const QString &gravado)
{
    bool ok = false;
    QString plano = DescriptografaTexto(gravado, &ok);
    if (!ok)
        return std::nullopt;
    return plano;
}

} // namespace

void TdmMain::CarregaListaUsuarios()
{
    const ModoCadastro cadastro(*this); // users and locks are the registry's
    m_usuariosPlanos.clear();
    m_usuariosGravados.clear();
    ReiniciaConsulta(true);
    try {
        qryConsulta.close();
        qryConsulta.setSql(QStringLiteral("select a from usuarios"));
        qryConsulta.open();
        while (!qryConsulta.eof()) {
            // A name that does not decipher cannot be typed: its row is
            // left out of the lists, so no login or edit ever reaches it.
            const QString gravado = qryConsulta.asString(0);
            if (const auto plano = Decifrado(gravado)) {
                m_usuariosPlanos << *plano;
                m_usuariosGravados << gravado;
            }
            qryConsulta.next();
        }
        qryConsulta.close();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMain - CarregaListaUsuarios - 001 - ") + e.message());
    }
    ReiniciaConsulta(false);
}

bool TdmMain::ValidaUsuario(const QString &nome, const QString &senha)
{
    const ModoCadastro cadastro(*this); // users and locks are the registry's
    m_usuarioAtual = nome;
    m_administrador = false;
    m_acessos.clear();
    bool valido = false;

    QString gravado;
    ConverteNomeUsuario(nome, false, gravado);
    if (gravado.isEmpty())
        return false;

    ReiniciaConsulta(true);
    try {
        qryConsulta.close();
        qryConsulta.setSql(QStringLiteral("select b, c from usuarios where a = :a"));
        qryConsulta.setText(QStringLiteral("a"), gravado);
        qryConsulta.open();
        const bool existe = !qryConsulta.eof();
        if (existe) {
            valido = Decifrado(qryConsulta.asString(0)) == senha;
            const QString c = qryConsulta.asString(1);
            m_administrador = !c.trimmed().isEmpty() && Decifrado(c) == QLatin1String("S");
        }
        qryConsulta.close();
        if (existe && !m_administrador) {
            qryConsulta.setSql(QStringLiteral("select b from AcessosUsuario where a = :a"));
            qryConsulta.setText(QStringLiteral("a"), gravado);
            qryConsulta.open();
            while (!qryConsulta.eof()) {
                if (const auto codigo = Decifrado(qryConsulta.asString(0)))
                    m_acessos << *codigo;
                qryConsulta.next();
            }
            qryConsulta.close();
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMain - ValidaUsuario - 001 - ") + e.message());
        valido = false;
    }
    ReiniciaConsulta(false);
    // A refused password grants nothing: the rights of the stored row are
    // kept only for the user who proved to be that user.
    if (!valido) {
        m_administrador = false;
        m_acessos.clear();
    }
    return valido;
}

bool TdmMain::EhAdministrador() const
{
    return m_administrador;
}

bool TdmMain::TemAcesso(int funcao) const
{
    return m_administrador || m_acessos.contains(QString::number(funcao));
}

void TdmMain::ConverteNomeUsuario(const QString &nome, bool direcao, QString &convertido) const
{
    convertido.clear();
    if (!direcao) {
        const qsizetype i = IndiceSemCaixa(m_usuariosPlanos, nome);
        if (i >= 0)
            convertido = m_usuariosGravados[i];
    } else {
        // The stored form is found as stored.
        const qsizetype i = m_usuariosGravados.indexOf(nome);
        if (i >= 0)
            convertido = m_usuariosPlanos[i];
    }
}

void TdmMain::ListaUsuarios(QStringList &lista) const
{
    lista = m_usuariosPlanos;
}

bool TdmMain::LeUsuario(TUsuario &usuario)
{
    const ModoCadastro cadastro(*this); // users and locks are the registry's
    QString gravado;
    ConverteNomeUsuario(usuario.Nome, false, gravado);
    usuario.Nome.clear();
    usuario.Senha.clear();
    usuario.Administrador.clear();
    usuario.Acessos.clear();

    ReiniciaConsulta(true);
    try {
        qryConsulta.close();
        qryConsulta.setSql(QStringLiteral("select a, b, c from usuarios where a = :a"));
        qryConsulta.setText(QStringLiteral("a"), gravado);
        qryConsulta.open();
        if (!qryConsulta.eof()) {
            // What does not decipher is read as missing (empty).
            usuario.Nome = Decifrado(qryConsulta.asString(0)).value_or(QString());
            usuario.Senha = Decifrado(qryConsulta.asString(1)).value_or(QString());
            usuario.Administrador = Decifrado(qryConsulta.asString(2)).value_or(QString());
        }
        qryConsulta.close();
        if (usuario.Administrador == QLatin1String("N")) {
            qryConsulta.setSql(QStringLiteral("select b from AcessosUsuario where a = :a"));
            qryConsulta.setText(QStringLiteral("a"), gravado);
            qryConsulta.open();
            while (!qryConsulta.eof()) {
                if (const auto codigo = Decifrado(qryConsulta.asString(0)))
                    usuario.Acessos << *codigo;
                qryConsulta.next();
            }
            qryConsulta.close();
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMain - LeUsuario - 001 - ") + e.message());
        usuario.Nome.clear();
    }
    ReiniciaConsulta(false);
    return !usuario.Nome.isEmpty();
}

bool TdmMain::GravaUsuario(int operacao, const TUsuario &usuario)
{
    const ModoCadastro cadastro(*this); // users and locks are the registry's
    QString usuarioTransacao;
    IniciaTransacao(usuarioTransacao);
    // A write that never began has written nothing: that is a failure.
    if (usuarioTransacao.isEmpty()) {
        try {
            FinalizaTransacao(false);
        } catch (const db::Error &) {
        }
        return false;
    }

    // Another station may have included, renamed or deleted users since
    // this one read its lists: the rows are read again inside the write's
    // transaction, locked, so that two stations writing users at the same
    // moment cannot both go on (the second one's read is refused at once).
    // The lists change with the rows: they are kept as they were until the
    // write is committed.
    QStringList planos, gravados;
    // Children before parents: the access codes reference their user's row.
    auto excluiUsuario = [this](const QString &gravado) {
        qryUpdates.close();
        qryUpdates.setSql(QStringLiteral("delete from AcessosUsuario where a = :a"));
        qryUpdates.setText(QStringLiteral("a"), gravado);
        qryUpdates.exec();
        qryUpdates.setSql(QStringLiteral("delete from usuarios where a = :a"));
        qryUpdates.setText(QStringLiteral("a"), gravado);
        qryUpdates.exec();
        qryUpdates.close();
    };
    // Every row of a name (letter case ignored) leaves the lists and the
    // base: rows that two stations once wrote under one name go together.
    auto excluiNome = [&](const QString &nome) {
        for (qsizetype i = IndiceSemCaixa(planos, nome); i >= 0; i = IndiceSemCaixa(planos, nome)) {
            const QString gravado = gravados[i];
            planos.removeAt(i);
            gravados.removeAt(i);
            if (!gravado.isEmpty())
                excluiUsuario(gravado);
        }
    };

    bool ok = true;
    try {
        qryUpdates.close();
        qryUpdates.setSql(QStringLiteral("select a from usuarios with lock"));
        qryUpdates.open();
        for (; !qryUpdates.eof(); qryUpdates.next()) {
            const QString gravado = qryUpdates.asString(0);
            if (const auto plano = Decifrado(gravado)) {
                planos << *plano;
                gravados << gravado;
            }
        }
        qryUpdates.close();
    } catch (const db::Error &e) {
        qryUpdates.close();
        GravaLogErro(QStringLiteral("uDmMain 002 ") + e.message());
        ok = false;
    }
    // A user name is unique: an include of a name stored meanwhile (by
    // another station) is refused and writes nothing.
    if (ok && operacao == 1 && IndiceSemCaixa(planos, usuario.Nome) >= 0) {
        GravaLogErro(QStringLiteral("uDmMain 002 Usuário já cadastrado: ") + usuario.Nome);
        ok = false;
    }

    QString novoGravado;
    if (ok && operacao == 2 && usuario.NomeAnterior != usuario.Nome) {
        try {
            excluiNome(usuario.NomeAnterior);
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain 001 ") + e.message());
            ok = false;
        }
    }
    if (ok) {
        try {
            excluiNome(usuario.Nome);
            if (operacao != 3) {
                novoGravado = CriptografaTexto(usuario.Nome);
                qryUpdates.close();
                qryUpdates.setSql(QStringLiteral("insert into usuarios (a, b, c) values (:a, :b, :c)"));
                qryUpdates.setText(QStringLiteral("a"), novoGravado);
                qryUpdates.setText(QStringLiteral("b"), CriptografaTexto(usuario.Senha));
                qryUpdates.setText(QStringLiteral("c"), CriptografaTexto(usuario.Administrador));
                qryUpdates.exec();
                qryUpdates.close();
                if (usuario.Administrador != QLatin1String("S")) {
                    qryUpdates2.close();
                    qryUpdates2.setSql(QStringLiteral("insert into AcessosUsuario (a, b) values (:a, :b)"));
                    qryUpdates2.prepare();
                    for (const QString &codigo : usuario.Acessos) {
                        qryUpdates2.setText(QStringLiteral("a"), novoGravado);
                        qryUpdates2.setText(QStringLiteral("b"), CriptografaTexto(codigo));
                        qryUpdates2.exec();
                    }
                    qryUpdates2.close();
                }
            }
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain 002 ") + e.message());
            ok = false;
        }
    }

    ok = EncerraGravacao(ok, QStringLiteral("uDmMain 002 "));
    if (!ok)
        return false;
    if (operacao == 1 || operacao == 2) {
        planos << usuario.Nome;
        gravados << novoGravado;
    }
    m_usuariosPlanos = planos;
    m_usuariosGravados = gravados;
    return true;
}

bool TdmMain::SubstituiUsuarios(const QList<TUsuario> &usuarios)
{
    const ModoCadastro cadastro(*this); // users and locks are the registry's
    QString usuarioTransacao;
    if (!IniciaTransacao(usuarioTransacao))
        return false;
    bool ok = true;
    try {
        qryUpdates.close();
        qryUpdates.setSql(QStringLiteral("delete from AcessosUsuario"));
        qryUpdates.exec();
        qryUpdates.setSql(QStringLiteral("delete from usuarios"));
        qryUpdates.exec();
        qryUpdates.close();
        // The values come from a loaded base, already enciphered: they are
        // stored exactly as they come.
        qryUpdates.setSql(QStringLiteral("insert into usuarios (a, b, c) values (:a, :b, :c)"));
        qryUpdates2.close();
        qryUpdates2.setSql(QStringLiteral("insert into AcessosUsuario (a, b) values (:a, :b)"));
        for (const TUsuario &u : usuarios) {
            qryUpdates.setText(QStringLiteral("a"), u.Nome);
            qryUpdates.setText(QStringLiteral("b"), u.Senha);
            qryUpdates.setText(QStringLiteral("c"), u.Administrador);
            qryUpdates.exec();
            for (const QString &codigo : u.Acessos) {
                qryUpdates2.setText(QStringLiteral("a"), u.Nome);
                qryUpdates2.setText(QStringLiteral("b"), codigo);
                qryUpdates2.exec();
            }
        }
        qryUpdates.close();
        qryUpdates2.close();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMain 013 ") + e.message());
        ok = false;
    }
    ok = EncerraGravacao(ok, QStringLiteral("uDmMain 013 "));
    return ok;
}

namespace {

// The code no function has, under which every take first writes its own
// passing row in SemaforoFuncoes (written and removed by the same
// transaction, so no reader ever sees it). Its key is the table's key: while
// one station's take is running, another station's take meets that row and
// is refused at once (the transactions do not wait); once the first take is
// committed, the next one finds its lock row.
constexpr int kFuncaoPassagem = 0;

} // namespace

bool TdmMain::BloqueiaFuncao(int funcao, int modo)
{
    const ModoCadastro cadastro(*this); // users and locks are the registry's
    QString usuarioTransacao;
    if (!IniciaTransacao(usuarioTransacao))
        return false;
    const QString estacao = ChaveEstacao(QStringLiteral("C"));
    bool ok = true;
    try {
        qryUpdates.close();
        if (modo == 1) {
            // Testing for locks and taking one are a single step that the
            // database serialises, so two stations starting exclusive
            // functions at the same moment cannot both go on: the passing
            // row first, then the test for any lock row of any station (this
            // station's own included), then the lock row itself.
            auto insere = [&](int codigo) {
                qryUpdates.setSql(QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) "
                                                 "values (:funcao, :estacao, :data)"));
                qryUpdates.setInt(QStringLiteral("funcao"), codigo);
                qryUpdates.setText(QStringLiteral("estacao"), estacao);
                qryUpdates.setDate(QStringLiteral("data"), QDate::currentDate());
                qryUpdates.exec();
            };
            insere(kFuncaoPassagem);
            qryUpdates.setSql(QStringLiteral("select count(*) from SemaforoFuncoes where CdFuncao <> :passagem"));
            qryUpdates.setInt(QStringLiteral("passagem"), kFuncaoPassagem);
            qryUpdates.open();
            // A lock held anywhere refuses the take: it is not replaced.
            ok = !qryUpdates.eof() && qryUpdates.asInt(0) == 0;
            qryUpdates.close();
            if (ok) {
                insere(funcao);
                qryUpdates.setSql(QStringLiteral("delete from SemaforoFuncoes where CdFuncao = :passagem"));
                qryUpdates.setInt(QStringLiteral("passagem"), kFuncaoPassagem);
                qryUpdates.exec();
            }
        } else {
            // A release removes this station's row of the code only: a lock
            // that another station holds stays.
            qryUpdates.setSql(QStringLiteral("delete from SemaforoFuncoes where CdFuncao = :funcao "
                                             "and Usuario = :estacao"));
            qryUpdates.setInt(QStringLiteral("funcao"), funcao);
            qryUpdates.setText(QStringLiteral("estacao"), estacao);
            qryUpdates.exec();
        }
        qryUpdates.close();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMain 011 ") + e.message());
        ok = false;
    }
    ok = EncerraGravacao(ok, QStringLiteral("uDmMain 011 "));
    if (ok) {
        if (modo == 1)
            m_funcoesBloqueadas.insert(funcao);
        else
            m_funcoesBloqueadas.remove(funcao);
    }
    return ok;
}

bool TdmMain::SemaforoLivre()
{
    const ModoCadastro cadastro(*this); // users and locks are the registry's
    bool livre = false;
    ReiniciaConsulta(true);
    try {
        qryConsulta.close();
        qryConsulta.setSql(QStringLiteral("select Usuario from SemaforoFuncoes"));
        qryConsulta.open();
        livre = qryConsulta.eof();
        qryConsulta.close();
    } catch (const db::Error &e) {
        // A lock table that cannot be read protects nothing: not free.
        GravaLogErro(QStringLiteral("uDmMain - SemaforoLivre - 001 - ") + e.message());
        livre = false;
    }
    ReiniciaConsulta(false);
    return livre;
}
