#include "uCorrecoesReferencias.h"

#include "FbDatabase.h"

namespace {

// Natures of organisation 11 to 13 were shipped one place apart and 01
// under another wording; the shift 03, the occupation 223810 and three
// municipalities (the registry's code, without the check digit) under
// older names.
const TCorrecaoReferencia kCorrecoes[] = {
    {"nprax008", "cod_natorg", "01", "descricao", "ADMINISTRACAO DIRETA DA SAUDE (MS, SES, E SMS)",
     "ADMINISTRACAO DIRETA DA SAUDE (QZ,SES E SMS)"},
    {"nprax008", "cod_natorg", "11", "descricao", "SINDICATO", "ENTIDADE BENEFICENTE SEM FINS LUCRATIVOS"},
    {"nprax008", "cod_natorg", "12", "descricao", "ENTIDADE BENEFICENTE SEM FINS LUCRATIVOS", "ECONOMIA MISTA"},
    {"nprax008", "cod_natorg", "13", "descricao", "ECONOMIA MISTA", "SINDICATO"},
    {"nprax011", "cod_turnat", "03", "descricao", "ATENDIMENTO NOS TURNOS DA MANHA E A TARDE",
     "ATENDIMENTOS NOS TURNOS DA MANHA E A TARDE"},
    {"nprax026", "cod_cbo", "223810", "descricao", "FONOAUDIOLOGO", "FONOAUDIOLOGO GERAL"},
    {"nprax005", "cod_mun", "140060", "nome_mun", "SAO LUIZ DO ANAUA", "SAO LUIZ"},
    {"nprax005", "cod_mun", "240020", "nome_mun", "ASSU", "ACU"},
    {"nprax005", "cod_mun", "240120", "nome_mun", "AREZ", "ARES"},
};

} // namespace

std::span<const TCorrecaoReferencia> CorrecoesReferencias()
{
    return kCorrecoes;
}

bool CorrigeReferenciasIniciais(db::Database &volk, int *corrigidas, QString *erro)
{
    int total = 0;
    db::Transaction tr(&volk);
    try {
        tr.start();
        db::Query q(&volk, &tr);
        // Each row is matched on its code and on the whole text shipped:
        // one corrected already, or written since, no longer matches.
        for (const TCorrecaoReferencia &c : kCorrecoes) {
            q.setSql(QStringLiteral("update %1 set %2 = :correto where %3 = :chave and %2 = :antigo")
                         .arg(QLatin1String(c.tabela), QLatin1String(c.coluna), QLatin1String(c.colunaChave)));
            q.setText(QStringLiteral("correto"), QString::fromLatin1(c.correto));
            q.setText(QStringLiteral("chave"), QString::fromLatin1(c.chave));
            q.setText(QStringLiteral("antigo"), QString::fromLatin1(c.antigo));
            total += q.exec();
        }
        tr.commit();
    } catch (const db::Error &e) {
        if (erro)
            *erro = QStringLiteral("%1: %2").arg(volk.databaseName(), e.message());
        try {
            tr.rollback();
        } catch (const db::Error &) {
        }
        if (corrigidas)
            *corrigidas = 0;
        return false;
    }
    if (corrigidas)
        *corrigidas = total;
    if (erro)
        erro->clear();
    return true;
}
