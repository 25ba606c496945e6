// The establishment editor's Consistência over the stored valid example with
// one rule broken in each group of the library's sections: the sections
// before the specialised services, the services, the units, the team loop,
// the three groups after the teams and the professionals' pass: the row of
// the rule in trprax02 under the establishment's key and the establishment
// left changed ('1'), but for a team's finding, which is the team's. Each case
// runs in a copy of the program of its own, on a fresh database, and checks
// the stored establishment as Consultar opens it, so the form is not saved
// over the change.
#include "ComandosFixture.h"

#include <QByteArray>
#include <QLabel>
#include <QPair>
#include <QTest>
#include <QToolButton>

namespace {

// The case a copy of the program runs.
constexpr char kVariavelCaso[] = "ZARVO_SECOES_CASO";

// The clinical director the valid example links to the establishment.
const QString kDiretor = QStringLiteral("0000052998224725");

struct Caso {
    const char *caso;
    bool equipe;           // a consistent team of the establishment first
    // On the stored rows; %1 is the establishment's key, %2 its clinical
    // director's.
    QStringList mudancas;
    const char *codigo;    // the criticism expected in trprax02
    bool aprovado;         // the establishment itself comes out consistent
    // Further (query, value) checks after the command, keyed as above.
    QList<QPair<QString, QString>> depois;
};

const QList<Caso> &Casos()
{
    static const QList<Caso> casos = {
        {"before the services: more public-system beds than existing ones", false,
         {QStringLiteral("update lprax002 set qtde_wux = qtde_exist + 1 where unidade_id = '%1'")}, "0139", false, {}},
        {"specialised services: the service's complementary address does not exist", false,
         {QStringLiteral("update lprax032 set cod_endcompl = '002' where unidade_id = '%1'")}, "0393", false, {}},
        {"units: a therapeutic residence without its carer", false,
         {QStringLiteral("delete from lprax047 where unidade_id = '%1'")}, "0277", false, {}},
        // A team's findings are the team's: stored once, by their own write,
        // with the team left changed; alone they leave the establishment
        // consistent.
        {"the team loop: a team activated after today", true,
         {QStringLiteral("update lprax037 set dt_ativacao = dateadd(30 day to current_date) where unidade_id = '%1'")},
         "0214", true,
         {{QStringLiteral("select count(*) from trprax02 where unidade_id = '%1' and ocorrencia = '0214' "
                          "and nome_mod = 'MOD_EQUIP'"),
           QStringLiteral("1")},
          {QStringLiteral("select statusmov from lprax037 where unidade_id = '%1' and seq_equipe = '00000099'"),
           QStringLiteral("1")}}},
        {"after the teams, accounts: a wrong check digit of the account", false,
         {QStringLiteral("update lprax058 set conta_cc = '12345' where unidade_id = '%1'")}, "0010", false, {}},
        {"after the teams, management: no waste of the establishment", false,
         {QStringLiteral("delete from lprax008 where unidade_id = '%1'")}, "0050", false, {}},
        {"after the teams, unit types: the residence service beside a residence of a kind", false,
         {QStringLiteral("update lprax039 set tp_srt = '1' where unidade_id = '%1'")}, "0882", false, {}},
        // Only a professional left changed is checked with the establishment;
        // the registry's director is.
        {"the professionals: a WUX link of a professional occupation without hours", false,
         {QStringLiteral("update nprax026 set indprofiss = '1' where cod_cbo = '131205'"),
          QStringLiteral("update lprax021 set tp_wux_nao_wux = 'S', cghoraoutr = 0, cg_horaamb = 0, cghorahosp = 0 "
                         "where unidade_id = '%1' and prof_id = '%2'")},
         "0121", false,
         {{QStringLiteral("select count(*) from trprax02 where unidade_id = '%1' and nome_mod = 'MOD_PROF' and "
                          "unidade_no = '%2' and ocorrencia = '0121'"),
           QStringLiteral("1")},
          {QStringLiteral("select statusmov from lprax018 where prof_id = '%2'"), QStringLiteral("1")}}},
    };
    return casos;
}

QString Com(const QString &sql, const QString &chave)
{
    return QString(sql).replace(QStringLiteral("%1"), chave).replace(QStringLiteral("%2"), kDiretor);
}

} // namespace

using ComandosSecoes = ComandosTest;

TEST_F(ComandosSecoes, TheCommandStoresTheRowOfEachSectionAndTheStatusItLeaves)
{
    const QList<Caso> &casos = Casos();
    if (!NaCopiaDoPrograma()) {
        for (int i = 0; i < casos.size(); ++i) {
            SCOPED_TRACE(casos[i].caso);
            qputenv(kVariavelCaso, QByteArray::number(i));
            RodaNaCopiaDoPrograma();
        }
        qunsetenv(kVariavelCaso);
        return;
    }
    const Caso &c = casos.at(qEnvironmentVariableIntValue(kVariavelCaso));
    SCOPED_TRACE(c.caso);
    marcadores();
    baseSamuAtual();
    const QString chave = gravaValido(ExemploValido());
    if (c.equipe) {
        // A minimum team whose rules find nothing in it: a valid team code,
        // no preceptor nor associated dental unit, and its agent a
        // professional of the registry.
        ASSERT_TRUE(dm->ExcluiFKs());
        const QByteArray u = chave.toLatin1();
        insere("lprax037", {{"cod_mun", "355030"}, {"cod_area", "0099"}, {"seq_equipe", "00000099"},
                            {"co_equipe", "0000001015"}, {"unidade_id", u.constData()},
                            {"nm_referencia", "ESF DO TESTE"}, {"statusmov", "2"}, {"dt_desativacao", nullptr},
                            {"cd_tp_desativ", nullptr}, {"co_prof_wux_preceptor", nullptr},
                            {"co_volk_preceptor", nullptr}, {"co_volk_uom", nullptr}});
        executa(QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_mun, status, statusmov, "
                               "usuario) values ('0000000000000500', '00000000500', 'AGENTE DO TESTE', '355030', "
                               "'1', '2', 'TESTE')"));
        insere("lprax038", {{"cod_mun", "355030"}, {"cod_area", "0099"}, {"seq_equipe", "00000099"},
                            {"prof_id", "0000000000000500"}, {"unidade_id", u.constData()}, {"cod_cbo", "223293"},
                            {"fl_equipeminima", "1"}, {"dt_desligamento", nullptr}, {"volk_outraequipe", nullptr}});
    }
    // The status the run must change: a consistent establishment comes in
    // changed.
    QStringList mudancas;
    if (c.aprovado)
        mudancas << Com(QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'"), chave);
    for (const QString &sql : c.mudancas)
        mudancas << Com(sql, chave);
    executa(mudancas);

    abre(4, chave);
    ASSERT_EQ(f->OperacaoAtual(), 4);
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);

    const QString codigos = valor(
        Com(QStringLiteral("select list(distinct ocorrencia, ' ') from trprax02 where unidade_id = '%1'"), chave));
    EXPECT_TRUE(codigos.split(u' ').contains(QLatin1String(c.codigo)))
        << c.codigo << " not in: " << codigos.toStdString() << " | " << textos().join(u'|').toStdString();
    EXPECT_EQ(statusmov(chave), c.aprovado ? QStringLiteral("2") : QStringLiteral("1"));
    EXPECT_EQ(f->paStatusMov->text(), c.aprovado ? QStringLiteral("Consistido") : QStringLiteral("Não aprovado"));
    for (const auto &[consulta, esperado] : c.depois)
        EXPECT_EQ(valor(Com(consulta, chave)).trimmed(), esperado) << consulta.toStdString();
    EXPECT_EQ(semaforos(), QString());
    EXPECT_EQ(f->OperacaoAtual(), 4);
}
