#include "uControleConsist.h"

#include "uFuncoesConsist.h"
#include "uRozoroveBase.h"

#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QDate>

namespace {

const char kInsereCritica[] =
    "insert into trprax02  (unidade_id,nome_mod,campo,status,ocorrencia,identifica,unidade_no)  values  "
    "(:unidade_id, :nome_mod, :campo, :status, :ocorrencia, :identifica, :unidade_no)";
const char kInsereLogConsist[] = "Insert into logconsist  (versao,data) values (:versao, :data)";

} // namespace

QString ChaveEstacaoConsist()
{
    // Taken afresh for every statement.
    return ChaveEstacao(QStringLiteral("C"));
}

bool ExecutaSqlConsist(const QString &sql, const TParametrosSql &parametros)
{
    db::Transaction &tr = dmMain->ibtConsistUpdate;
    db::Query &q = dmConsultas->qryConsUpdate;
    try {
        if (!tr.active())
            tr.start();
        q.close();
        q.setSql(sql);
        for (const auto &p : parametros)
            q.setValue(p.first, p.second);
        q.exec();
        tr.commit();
        return true;
    } catch (const std::exception &) {
        try {
            tr.rollback();
        } catch (const std::exception &) {
            // A connection that is gone has nothing left to undo.
        }
        return false;
    }
}

void MontaCritica(const QString &unidadeId, const QString &nomeMod, const QString &campo, const QString &codigo,
                  const QString &identifica, const QString &unidadeNo, TTRPRAX02 &critica)
{
    const QString campoCodigo = CampoPorCodigoMensagem(codigo);
    critica.unidade_id = unidadeId;
    critica.nome_mod = nomeMod;
    critica.campo = campoCodigo.trimmed().isEmpty() ? campo : campoCodigo;
    critica.status = QStringLiteral("1");
    critica.ocorrencia = codigo;
    critica.identifica = identifica;
    critica.unidade_no = unidadeNo;
}

void GravaCriticaEquipe(const QString &unidadeId, const QString &modulo, const QString &campo,
                        const QString &codigo, const QString &identifica, const QString &unidadeNo,
                        const QString &chaveEquipe, TTRPRAX02 &critica)
{
    Q_UNUSED(modulo);
    MontaCritica(unidadeId, QStringLiteral("MOD_EQUIP"), campo, codigo, identifica, unidadeNo, critica);
    critica.status = chaveEquipe.isEmpty() ? QStringLiteral("1") : chaveEquipe;
    InsereCritica(critica);
}

bool InsereCritica(const TTRPRAX02 &critica)
{
    return ExecutaSqlConsist(QString::fromLatin1(kInsereCritica),
                             {{QStringLiteral("unidade_id"), critica.unidade_id},
                              {QStringLiteral("nome_mod"), critica.nome_mod},
                              {QStringLiteral("campo"), critica.campo},
                              {QStringLiteral("status"), critica.status},
                              {QStringLiteral("ocorrencia"), critica.ocorrencia},
                              {QStringLiteral("identifica"), critica.identifica.left(60)},
                              {QStringLiteral("unidade_no"), critica.unidade_no}});
}

bool GravaVersaoLogConsist()
{
    return ExecutaSqlConsist(QString::fromLatin1(kInsereLogConsist),
                             {{QStringLiteral("versao"), CriptografaTexto(QString::fromLatin1(kVersaoRozorove))},
                              {QStringLiteral("data"), QDate::currentDate()}});
}

bool GravaMaquinaLogConsist()
{
    // A row already there fails on the key and stays.
    return ExecutaSqlConsist(QString::fromLatin1(kInsereLogConsist),
                             {{QStringLiteral("versao"), ChaveEstacaoConsist()},
                              {QStringLiteral("data"), QDate::currentDate()}});
}

bool ExcluiMaquinaLogConsist()
{
    const bool ok = ExecutaSqlConsist(QStringLiteral("Delete from logconsist  where versao = :versao"),
                                      {{QStringLiteral("versao"), ChaveEstacaoConsist()}});
    if (!ok)
        MensagemSimples(QStringLiteral("Não Deletou máquina"));
    return ok;
}

bool ExisteMarcadorLogConsist(const QString &versao, const QString &falha)
{
    db::Query &q = dmConsultas->qryConsulta1;
    bool existe = false;
    try {
        TLeituraConsist leitura;
        q.close();
        q.setSql(QStringLiteral("Select * from logconsist"));
        q.open();
        const QString estacao = ChaveEstacaoConsist();
        for (; !q.eof() && !existe; q.next()) {
            const QString valor = q.asString(QStringLiteral("versao"));
            // A lock row is no marker; a value that does not decipher is
            // passed over.
            if (valor == estacao)
                continue;
            bool ok = false;
            const QString texto = DescriptografaTexto(valor, &ok);
            existe = ok && texto == versao;
        }
        q.close();
    } catch (const std::exception &) {
        q.close();
        MensagemSimples(falha);
        return false;
    }
    return existe;
}

bool ExisteVersaoLogConsist()
{
    return ExisteMarcadorLogConsist(QString::fromLatin1(kVersaoRozorove),
                                    QStringLiteral("Não Foi Encontrada a Tabela LOGCONSIST"));
}

bool ExisteMaquinaLogConsist()
{
    db::Query &q = dmConsultas->qryConsulta1;
    bool existe = false;
    try {
        TLeituraConsist leitura;
        q.close();
        q.setSql(QStringLiteral("Select * from logconsist where versao = :versao"));
        q.setText(QStringLiteral("versao"), ChaveEstacaoConsist());
        q.open();
        existe = !q.eof();
        q.close();
    } catch (const std::exception &) {
        q.close();
        MensagemSimples(QStringLiteral("Problemas para a Máquina na Tabela LOGCONSIST"));
        return false;
    }
    if (existe)
        MensagemDialogo(QStringLiteral("Aviso "),
                        QStringLiteral("Execute a Advertência . Foi detectada a possibilidade de existir outra "
                                       "consistência aberta nesta máquina Reinicie o VOLK "));
    return existe;
}
