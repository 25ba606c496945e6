#include "uMensagens.h"

#include "uMensagensDados.h"
#include "uRozoroveBase.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

namespace {

const char kInsereMensagem[] =
    "INSERT into mensagem (cod_mens, mensagem, descricao)  values (:cod_mens, :mensagem, :descricao)";

QString Texto(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString Literal(const QString &valor)
{
    QString v = valor;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The insert as the user reads it in a failure message: the row's values in
// place of the parameters.
QString InsercaoExibida(const mensagens::TLinhaMensagem &linha)
{
    return QStringLiteral("INSERT into mensagem (cod_mens, mensagem, descricao)  values (") + Literal(Texto(linha.codigo))
           + QLatin1Char(',') + Literal(Texto(linha.mensagem)) + QLatin1Char(',') + Literal(Texto(linha.descricao))
           + QLatin1Char(')');
}

void IniciaTransacaoConsist()
{
    if (!dmMain->ibtConsistUpdate.active())
        dmMain->ibtConsistUpdate.start();
}

// Inserts the rows of one list in the consistency update transaction and
// commits them; on the first failing row shows it, rolls back and gives
// false.
bool InsereLista(const mensagens::TLinhaMensagem *lista, int tamanho)
{
    db::Query &q = dmConsultas->qryConsUpdate;
    IniciaTransacaoConsist();
    q.close();
    q.setSql(QString::fromLatin1(kInsereMensagem));
    for (int i = 0; i < tamanho; ++i) {
        try {
            q.setText(QStringLiteral("cod_mens"), Texto(lista[i].codigo));
            q.setText(QStringLiteral("mensagem"), Texto(lista[i].mensagem));
            q.setText(QStringLiteral("descricao"), Texto(lista[i].descricao));
            q.exec();
        } catch (const db::Error &) {
            MensagemSimples(QStringLiteral("Problemas na Atualização da Tabela de Mensagens") + InsercaoExibida(lista[i]));
            dmMain->ibtConsistUpdate.rollback();
            return false;
        }
    }
    dmMain->ibtConsistUpdate.commit();
    return true;
}

} // namespace

bool VerificaTabelaMensagens()
{
    try {
        int total = 0;
        {
            TLeituraConsist leitura;
            db::Query &q = dmConsultas->qryConsulta1;
            q.close();
            q.setSql(QStringLiteral("Select count(*) as total from mensagem"));
            q.open();
            total = q.asInt(QStringLiteral("total"));
            q.close();
        }
        if (total < kTotalMensagens)
            return AtualizaTabelaMensagens();
        if (total == kTotalMensagens)
            return true;
        MensagemSimples(QStringLiteral("Dll de Versão Inferior "));
        return false;
    } catch (const std::exception &) {
        MensagemSimples(QStringLiteral("Problemas na Verificação de Mensagens"));
        return false;
    }
}

bool AtualizaTabelaMensagens()
{
    IniciaTransacaoConsist();
    db::Query &q = dmConsultas->qryConsUpdate;
    try {
        q.close();
        q.setSql(QStringLiteral(" delete from mensagem "));
        q.exec();
    } catch (const db::Error &) {
        // The transaction is left as it is: the run is refused and the
        // module's end rolls it back.
        MensagemSimples(QStringLiteral("Não Deletou Mensagem Atual"));
        return false;
    }
    if (!InsereLista(mensagens::kListaA, mensagens::kListaATamanho))
        return false;
    // The second list decides too: a table left with the first list alone
    // is incomplete, and the run is refused until a rebuild completes it.
    return InsereMensagensComplementares();
}

bool InsereMensagensComplementares()
{
    return InsereLista(mensagens::kListaB, mensagens::kListaBTamanho);
}
