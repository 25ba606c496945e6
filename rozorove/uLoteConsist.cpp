#include "uLoteConsist.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <stdexcept>

bool TJanelaLote::Cancelado() const
{
    return m_janela && m_janela->result() == 5;
}

QString Numero6Lote(qlonglong n)
{
    return QString::number(n).rightJustified(6, u' ');
}

void EscreveMemoLote(QPlainTextEdit *memo, const QStringList &linhas)
{
    if (memo)
        memo->setPlainText(linhas.join(u'\n'));
}

qlonglong ContaLote(const QString &sql, const TParametrosSql &parametros, const QString &falhaAbertura,
                    const QString &falhaLeitura, bool *aberta)
{
    db::Query &q = dmConsultas->QryCons;
    if (aberta)
        *aberta = true;
    try {
        q.close();
        q.setSql(sql);
        for (const auto &p : parametros)
            q.setValue(p.first, p.second);
        if (!dmMain->ibtConsistConsulta.active())
            dmMain->ibtConsistConsulta.start();
        q.open();
    } catch (const std::exception &) {
        q.close();
        MensagemSimples(falhaAbertura);
        if (aberta)
            *aberta = false;
        return 0;
    }
    bool ok = false;
    qlonglong total = 0;
    try {
        if (!q.eof() && !q.isNull(QStringLiteral("total")))
            total = q.asString(QStringLiteral("total")).toLongLong(&ok);
    } catch (const std::exception &) {
        ok = false;
    }
    q.close();
    if (!ok) {
        if (!falhaLeitura.isEmpty())
            MensagemSimples(falhaLeitura);
        return 0;
    }
    return total;
}

void PassoLote(QProgressBar *barra, QLineEdit *previsao)
{
    if (barra)
        barra->setValue(barra->value() + 1);
    if (previsao && barra)
        previsao->setText(TempoRestante(barra));
}

bool LeChavesLote(const QString &sql, const TParametrosSql &parametros, const QString &campo, QStringList &chaves)
{
    db::Query &q = dmConsultas->QryCons;
    try {
        q.close();
        q.setSql(sql);
        for (const auto &p : parametros)
            q.setValue(p.first, p.second);
        if (!dmMain->ibtConsistConsulta.active())
            dmMain->ibtConsistConsulta.start();
        q.open();
        for (; !q.eof(); q.next())
            chaves << q.asString(campo);
    } catch (const std::exception &) {
        EncerraSelecaoLote();
        MensagemSimples(QStringLiteral("Não Abriu Tabela Principal3"));
        return false;
    }
    EncerraSelecaoLote();
    return true;
}

void EncerraSelecaoLote()
{
    dmConsultas->QryCons.close();
    try {
        if (dmMain->ibtConsistConsulta.active())
            dmMain->ibtConsistConsulta.commit();
    } catch (const std::exception &) {
        dmMain->ibtConsistConsulta.rollback();
    }
}
