// TdmHistorico: the closing of the open competence and its process.
//
// How a closing stays safe to run again: each table's pass is one history
// transaction committed only when the whole pass succeeded, so a table is
// either as a complete pass left it or as it was; a pass run again over the
// same competence finds its own new versions unchanged and writes nothing
// more. The journal is carried in one history transaction that removes only
// the rows it carried and is committed only when every row went through.
// The competence's row, the next one and the establishments' statuses
// change together in one registry transaction, the last step. Nothing
// starts without the backup of both databases.
#include "uDmHistorico.h"

#include "uCatalogoHistorico.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uRotinasProcesso.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace {

TdmHistorico::TCopiaFechamento g_copia;

void Registra(int local, const QString &erro)
{
    GravaLogErro(QStringLiteral("uDmHistorico - FechaCompetencia - %1 - ").arg(local, 3, 10, QLatin1Char('0')) + erro);
}

void Mostra(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

// The establishments that a closing versions: validated since the last
// generation date (:dt), their status other than '1'. The validation is
// kept as text "dd/mm/yyyy hh:nn:ss", which the database would read as
// month first were it turned into a date: it is compared in the order year,
// month, day, time with the date given in that same order, so that a day
// after the twelfth neither fails nor lands in another month.
const char kQualifica[] = "exists (select 1 from lprax004 u where u.unidade_id = %1 and substring(u.dt_validacao "
                          "from 7 for 4) || substring(u.dt_validacao from 4 for 2) || substring(u.dt_validacao "
                          "from 1 for 2) || substring(u.dt_validacao from 11 for 9) > :dt and u.statusmov <> '1')";

QString DataOrdenada(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
}

QString Selecao(const TTabelaHistorico &t)
{
    const QString nome = QLatin1String(t.nome);
    switch (t.selecao) {
    case TSelecaoHistorico::Inteira:
        return QStringLiteral("select * from ") + nome;
    case TSelecaoHistorico::Equipe:
        // Municipality, area and sequence have fixed widths: equal columns
        // are equal concatenations.
        return QStringLiteral("select a.* from %1 a where exists (select 1 from lprax037 e where e.cod_mun = a.cod_mun "
                              "and e.cod_area = a.cod_area and e.seq_equipe = a.seq_equipe and ")
                   .arg(nome)
            + QString::fromLatin1(kQualifica).arg(QStringLiteral("e.unidade_id")) + QLatin1Char(')');
    case TSelecaoHistorico::Profissional:
        return QStringLiteral("select a.* from lprax018 a where exists (select 1 from lprax021 v where v.prof_id = "
                              "a.prof_id and ")
            + QString::fromLatin1(kQualifica).arg(QStringLiteral("v.unidade_id")) + QLatin1Char(')');
    case TSelecaoHistorico::Estabelecimento:
        break;
    }
    return QStringLiteral("select a.* from %1 a where ").arg(nome)
        + QString::fromLatin1(kQualifica).arg(QStringLiteral("a.unidade_id"));
}

QString MesAno(const QString &competencia)
{
    return competencia.mid(4, 2) + QLatin1Char('/') + competencia.left(4);
}

QString Proxima(const QString &competencia)
{
    const int ano = competencia.left(4).toInt();
    const int mes = competencia.mid(4, 2).toInt();
    // Built from numbers, never as "%101": arg would read that as the
    // placeholder %10 followed by "1".
    return mes >= 12 ? QString::number(ano + 1) + QStringLiteral("01")
                     : QString::number(ano) + QStringLiteral("%1").arg(mes + 1, 2, 10, QLatin1Char('0'));
}

// Ends the update transaction of the current mode; false when the commit
// failed (then rolled back).
bool Termina(TdmMain &main, bool confirma, int local)
{
    try {
        main.FinalizaTransacao(confirma);
        return true;
    } catch (const db::Error &e) {
        Registra(local, e.message());
        try {
            main.FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
        return false;
    }
}

} // namespace

bool TdmHistorico::FechaCompetencia(QLabel *label, QLabel *label2, QProgressBar *gauge)
{
    bFalha = false;
    ErroFechamento.clear();
    auto limpa = [&] {
        m_main.DefineModoHistorico(false);
        Mostra(label, QString());
        Mostra(label2, QString());
    };
    if (!dmConsultas || !m_main.ibDbHistorico.connected()) {
        Registra(6, QStringLiteral("Banco de dados histórico não conectado"));
        return false;
    }
    QString aberta, fechada;
    m_main.RetornaCompetenciaAberta(aberta);
    m_main.RetornaCompetenciaFechada(fechada);
    if (aberta.trimmed().isEmpty()) {
        dmConsultas->BuscaCompetenciasFechamento(fechada, aberta);
        m_main.DefineCompetenciaAberta(aberta);
        m_main.DefineCompetenciaFechada(fechada);
    }
    if (aberta.size() != 6) {
        Registra(6, QStringLiteral("Competência aberta desconhecida"));
        return false;
    }

    // 1. The last generation date.
    m_main.DefineModoHistorico(false);
    QDateTime ultima(QDate(2000, 1, 1), QTime(0, 0));
    try {
        m_main.ReiniciaConsulta(true);
        qryConsMain.close();
        qryConsMain.setSql(QStringLiteral("select dt_geracao from volkhist where dt_geracao is not null "
                                          "order by competencia desc"));
        qryConsMain.open();
        if (!qryConsMain.eof())
            ultima = qryConsMain.asDateTime(0);
        qryConsMain.close();
    } catch (const db::Error &e) {
        qryConsMain.close();
        Registra(5, e.message());
        m_main.ReiniciaConsulta(false);
        return false;
    }
    m_main.ReiniciaConsulta(false);

    // 2. and 3. The next competence; the backup before anything is written.
    const QString proxima = Proxima(aberta);
    QString atual;
    dmConsultas->BuscaCompetenciaAtual(false, atual);
    const QString copia = m_main.RetornaPastaBackupCompetencia() + QStringLiteral("ZARVO_Compet_") + atual
        + QStringLiteral(".zip");
    Mostra(label, QStringLiteral("Aguarde, fazendo backup da base atual : ") + copia);
    if (!(g_copia ? g_copia(m_main, copia) : m_main.Backup(copia))) {
        ErroFechamento = QStringLiteral("Não foi possível gerar a cópia de segurança ") + copia
            + QStringLiteral(". A competência não foi fechada.");
        Registra(7, ErroFechamento);
        limpa();
        return false;
    }

    // 4. and 5. The tables, each in one history transaction.
    Mostra(label, QStringLiteral("Gravando histórico competência ") + MesAno(aberta));
    m_main.DefineModoHistorico(false);
    m_main.ReiniciaConsulta(true);
    db::Query &registro = dmConsultas->qryConsulta1;
    registro.close();
    registro.setDatabase(&m_main.ibDbMain);
    registro.setTransaction(&m_main.ibtConsultas);
    db::Query contagem(&m_main.ibDbMain, &m_main.ibtConsultas);
    QStringList gravadas;
    QString interrompida;
    for (const TTabelaHistorico &t : TabelasHistorico()) {
        const QString tabela = QLatin1String(t.nome);
        m_main.DefineModoHistorico(true);
        QString usuario;
        if (!m_main.IniciaTransacao(usuario)) {
            Registra(8, QStringLiteral("Transação de atualização do histórico não iniciada"));
            bFalha = true;
        }
        // The begin ended the history read, in which the look-ups run.
        if (!bFalha && !m_main.ReiniciaConsulta(true)) {
            Registra(8, QStringLiteral("Transação de consulta do histórico não iniciada"));
            bFalha = true;
        }
        if (!bFalha)
            SetaSTATUS_NULL(tabela);
        if (gauge)
            gauge->setVisible(false);
        Mostra(label2, tabela + QStringLiteral(" - Selecionando registros"));

        int n = 0, k = 0;
        if (!bFalha) {
            try {
                const QString sql = Selecao(t);
                contagem.close();
                contagem.setSql(QStringLiteral("select count(*) from (") + sql + QLatin1Char(')'));
                if (contagem.paramNames().size() > 0)
                    contagem.setText(QStringLiteral("dt"), DataOrdenada(ultima));
                contagem.open();
                n = contagem.asInt(0);
                contagem.close();
                registro.close();
                registro.setSql(sql);
                if (registro.paramNames().size() > 0)
                    registro.setText(QStringLiteral("dt"), DataOrdenada(ultima));
                registro.open();
            } catch (const db::Error &e) {
                contagem.close();
                registro.close();
                Registra(1, e.message());
                bFalha = true;
            }
        }
        if (!bFalha) {
            if (gauge) {
                gauge->setRange(0, 100);
                gauge->setValue(0);
                gauge->setVisible(true);
            }
            try {
                for (; !registro.eof(); registro.next()) {
                    ++k;
                    if (gauge)
                        gauge->setValue(int(std::lround(n > 0 ? 100.0 * k / n : 100.0)));
                    Mostra(label2, tabela + QStringLiteral(" - ") + TempoRestante(gauge));
                    if (!ExisteNoHistorico(tabela)) {
                        if (!bFalha)
                            AbreCompetencia(tabela);
                    } else if (!bFalha && RegistroAlterado(tabela)) {
                        if (EncerraCompetencia(tabela))
                            AbreCompetencia(tabela);
                    }
                    if (bFalha)
                        break;
                }
            } catch (const db::Error &e) {
                Registra(1, e.message());
                bFalha = true;
            }
            registro.close();
            if (gauge)
                gauge->setValue(0);
            if (!bFalha && k > 0)
                EncerraCompetenciaPENDENTE(tabela);
        }
        // A pass that failed leaves its table as it was.
        if (bFalha || !Termina(m_main, true, 9)) {
            if (!bFalha)
                bFalha = true;
            else
                Termina(m_main, false, 9);
            interrompida = tabela;
            break;
        }
        gravadas << tabela;
    }
    qryConsulta1.close();
    if (bFalha) {
        m_main.ReiniciaConsulta(false);
        m_main.DefineModoHistorico(false);
        m_main.ReiniciaConsulta(false);
        ErroFechamento = QStringLiteral("Fechamento interrompido na tabela %1; tabelas gravadas no histórico: %2. "
                                        "A competência continua aberta e o fechamento pode ser executado novamente.")
                             .arg(interrompida,
                                  gravadas.isEmpty() ? QStringLiteral("nenhuma") : gravadas.join(QStringLiteral(", ")));
        Registra(4, ErroFechamento);
        limpa();
        return false;
    }

    // 6. to 8. The journal, in one history transaction that removes only
    // the rows it carried into the history.
    if (gauge)
        gauge->setVisible(false);
    Mostra(label2, QStringLiteral("Aguarde - Selecionando registros"));
    if (gauge)
        gauge->setValue(0);
    {
        QString usuario;
        if (!m_main.IniciaTransacao(usuario) || !m_main.ReiniciaConsulta(true)) {
            Registra(2, QStringLiteral("Transação de atualização do histórico não iniciada"));
            bFalha = true;
        }
        if (!bFalha) {
            try {
                qryConsulta2.close();
                qryConsulta2.setSql(QStringLiteral("select count(*) from lprax042"));
                qryConsulta2.open();
                const int n = qryConsulta2.asInt(0);
                qryConsulta2.close();
                qryConsulta1.close();
                qryConsulta1.setSql(QStringLiteral("select * from lprax042"));
                qryConsulta1.open();
                m_qryJournal.close();
                m_qryJournal.setSql(QStringLiteral(
                    "delete from lprax042 where no_tabela is not distinct from :t and comp_chv1 is not distinct "
                    "from :c1 and comp_chv2 is not distinct from :c2 and comp_chv3 is not distinct from :c3 and "
                    "comp_chv4 is not distinct from :c4 and comp_chv5 is not distinct from :c5 and comp_chv6 is "
                    "not distinct from :c6 and comp_chv7 is not distinct from :c7"));
                if (gauge) {
                    gauge->setRange(0, 100);
                    gauge->setVisible(true);
                }
                for (int k = 1; !qryConsulta1.eof(); ++k, qryConsulta1.next()) {
                    if (gauge)
                        gauge->setValue(int(std::lround(100.0 * k / std::max(n, 1))));
                    Mostra(label2, QStringLiteral("Processando exclusões - ") + TempoRestante(gauge));
                    if (!ProcessaExclusoesHistorico(qryConsulta1.asString(QStringLiteral("no_tabela"))))
                        break;
                    m_qryJournal.setValue(QStringLiteral("t"), qryConsulta1.value(QStringLiteral("no_tabela")));
                    for (int i = 1; i <= 7; ++i)
                        m_qryJournal.setValue(QStringLiteral("c%1").arg(i),
                                              qryConsulta1.value(QStringLiteral("comp_chv%1").arg(i)));
                    m_qryJournal.exec();
                }
            } catch (const db::Error &e) {
                Registra(2, e.message());
                bFalha = true;
            }
            qryConsulta1.close();
            m_qryJournal.close();
        }
        if (bFalha)
            Termina(m_main, false, 2);
        else if (!Termina(m_main, true, 2))
            bFalha = true;
        m_main.ReiniciaConsulta(false);
        m_main.DefineModoHistorico(false);
    }

    // 9. and 10. The competence closed, the next one opened and every
    // establishment marked for a new check, together.
    if (!bFalha) {
        QString usuario;
        if (!m_main.IniciaTransacao(usuario)) {
            Registra(2, QStringLiteral("Transação de atualização não iniciada"));
            bFalha = true;
        } else {
            db::Query q(&m_main.ibDbMain, &m_main.ibtUpdates);
            try {
                q.setSql(QStringLiteral("update volkhist set dt_geracao = :dt, usuario = :usuario "
                                        "where competencia = :competencia and dt_geracao is null"));
                const QDateTime agora = QDateTime::currentDateTime();
                q.setDateTime(QStringLiteral("dt"), agora.addMSecs(-agora.time().msec()));
                q.setText(QStringLiteral("usuario"), m_main.RetornaUsuario());
                q.setText(QStringLiteral("competencia"), aberta);
                if (q.exec() != 1)
                    throw db::Error(QStringLiteral("Competência aberta %1 não encontrada").arg(aberta));
            } catch (const db::Error &e) {
                Registra(2, e.message());
                bFalha = true;
            }
            if (!bFalha) {
                try {
                    q.setSql(QStringLiteral("insert into volkhist (competencia) values (:competencia)"));
                    q.setText(QStringLiteral("competencia"), proxima);
                    q.exec();
                } catch (const db::Error &e) {
                    Registra(3, e.message());
                    bFalha = true;
                }
            }
            q.close();
            if (!bFalha && (!m_main.AtualizaStMovPorSituacao(QStringLiteral("1"), false, true)
                            || !m_main.AtualizaStMovPorSituacao(QStringLiteral("2"), true, true)))
                bFalha = true;
            if (bFalha)
                Termina(m_main, false, 2);
            else if (!Termina(m_main, true, 2))
                bFalha = true;
        }
    }

    // 11. Every step after the table loop either committed whole or left
    // its database as it was, so a failure leaves the competence open and
    // the closing can simply run again. The copy is not restored: a restore
    // would hand every active establishment back for a new check, and the
    // run again would then find nothing to version.
    if (bFalha) {
        ErroFechamento = QStringLiteral("A competência %1 continua aberta e o fechamento pode ser executado "
                                        "novamente. Cópia de segurança das bases antes do fechamento: %2")
                             .arg(MesAno(aberta), copia);
        Registra(4, ErroFechamento);
    } else {
        m_main.EncerraVinculosDuplicadosHistorico();
        // The competence just closed and the one now open, for whoever
        // reports the closing.
        m_main.DefineCompetenciaFechada(aberta);
        m_main.DefineCompetenciaAberta(proxima);
    }

    // 12.
    limpa();
    return !bFalha;
}

void TdmHistorico::DefineCopiaFechamento(TCopiaFechamento copia)
{
    g_copia = std::move(copia);
}

void RegistraProcessosHistorico()
{
    RegistraRotinaProcesso(7000100, [](TExecucaoProcesso &execucao) {
        if (!dmHistorico)
            return false;
        const bool ok = dmHistorico->FechaCompetencia(execucao.lblInfo1, execucao.lblInfo2, execucao.Gauge1);
        execucao.Erro = dmHistorico->ErroFechamento;
        return ok;
    });
    RegistraRotinaProcesso(5000900, [](TExecucaoProcesso &execucao) {
        return dmHistorico && dmHistorico->SincronizaHistorico(execucao.lblInfo2, execucao.Gauge1);
    });
}
