// The freshness of the national reference bases loaded from the web and the
// registry checks run before the user may go on: the radio/chemotherapy
// values too long for the layout, the sheets of an establishment, its
// deactivation reason, a complementary address in use and the
// sanitary-licence report cursors.
#include "ConsultasFixture.h"

#include "uCriptografia.h"

#include <QDate>
#include <QDateTime>

namespace {

const char kCompetencia[] = "202604";

} // namespace

class BasesWebTest : public ConsultasTest {
protected:
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conectaGlobal();
        ASSERT_TRUE(dm->ExcluiFKs());
        executa(QStringList{QStringLiteral("delete from volkhist"),
                            QStringLiteral("insert into volkhist (competencia) values ('%1')").arg(ql(kCompetencia))});
    }
    void TearDown() override
    {
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }

    // The catalogue row of `codigo`, its values enciphered as the loaders
    // write them; a value starting with "!" is stored as it is.
    void gravaCatalogo(const QString &codigo, int periodicidade, const QString &data, const QString &competencia)
    {
        auto cifra = [](const QString &v) { return v.startsWith(u'!') ? v.mid(1) : CriptografaTexto(v); };
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(QStringLiteral("update cprax001 set periodicidade = :p, dt_ultima_atualizacao = :d, "
                                "cmpt_ultima_atualizacao = :c where codigo_arquivo = :codigo"));
        q.setInt(QStringLiteral("p"), periodicidade);
        q.setText(QStringLiteral("d"), cifra(data));
        q.setText(QStringLiteral("c"), cifra(competencia));
        q.setText(QStringLiteral("codigo"), codigo);
        q.exec();
        tr.commit();
    }

    static QString momento(int diasAtras, int minutos)
    {
        const QDateTime m(QDate::currentDate().addDays(-diasAtras), QTime(0, 0).addSecs(minutos * 60));
        return m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
};

TEST_F(BasesWebTest, FreshnessByPeriodCompetenceAndPreChecks)
{
    const QString atual = ql(kCompetencia);
    const QString fim = ql(". \rPrimeiro você deve atualizar a sua base com um novo arquivo.");
    const QString desatualizado = ql("ATENÇÃO : \rO Arquivo de \"VOLK Válidos/Expirados\" está desatualizado. "
                                     "A data do último arquivo atualizado é : ");
    struct Caso {
        const char *nome;
        int periodicidade;
        QString data, competencia;
        bool esperado;
        QString mensagem;
    };
    const Caso casos[] = {
        // Exactly the period before today at midnight is not fresh; a
        // minute later it is.
        {"period to the minute", 30, momento(30, 0), atual, false, desatualizado + momento(30, 0) + fim},
        {"a minute inside the period", 30, momento(30, 1), atual, true, QString()},
        {"a date without its time", 30, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), atual, true,
         QString()},
        // A fresh base of an earlier competence is told by its competence.
        {"an earlier competence", 30, momento(1, 0), QStringLiteral("202603"), false,
         ql("ATENÇÃO : \rO último Arquivo de \"VOLK Válidos/Expirados\" atualizado na base não é da competência : "
            "04/2026")
             + fim},
        // A date that is no cipher text reads as empty: out of date.
        {"a plain date", 30, QStringLiteral("!") + momento(1, 0), atual, false, desatualizado + fim},
        {"a date that is no date", 30, QStringLiteral("ontem"), atual, false, desatualizado + ql("ontem") + fim},
    };
    for (const Caso &c : casos) {
        gravaCatalogo(QStringLiteral("04"), c.periodicidade, c.data, c.competencia);
        QString mensagem = QStringLiteral("antes");
        EXPECT_EQ(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("04"), mensagem), c.esperado) << c.nome;
        EXPECT_EQ(mensagem, c.mensagem) << c.nome;
    }

    // A code without a catalogue row: the outdated text without name or date.
    QString mensagem;
    EXPECT_FALSE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("99"), mensagem));
    EXPECT_EQ(mensagem, ql("ATENÇÃO : \rO Arquivo de \"\" está desatualizado. A data do último arquivo atualizado é : ")
                            + fim);
    // The code is a value, never part of the statement.
    EXPECT_FALSE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("0' or '1'='1"), mensagem));
}

TEST_F(BasesWebTest, PreChecksOfTheProfessionalTeamAndEmergencyBases)
{
    // Every catalogue row fresh and current: only the pre-checks decide.
    for (const char *codigo : {"01", "02", "03"})
        gravaCatalogo(ql(codigo), 30, momento(0, 1), ql(kCompetencia));
    QString mensagem = QStringLiteral("antes");

    // "01": without the CRM register, False and no text.
    EXPECT_FALSE(cons->BaseCrmCarregada());
    EXPECT_FALSE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("01"), mensagem));
    EXPECT_EQ(mensagem, QString());
    executa(QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm) values ('1234', 'SP')"));
    EXPECT_TRUE(cons->BaseCrmCarregada());
    EXPECT_TRUE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("01"), mensagem));

    // "02" and "03" on a base without teams or emergency units are current
    // whatever the catalogue says.
    gravaCatalogo(QStringLiteral("02"), 30, momento(90, 0), ql(kCompetencia));
    gravaCatalogo(QStringLiteral("03"), 30, momento(90, 0), ql(kCompetencia));
    EXPECT_TRUE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("02"), mensagem));
    EXPECT_TRUE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("03"), mensagem));

    // With a team and no team-professionals base: the Equipes Brasil text.
    executa(QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe) values ('355030', '0001', '1')"));
    EXPECT_FALSE(cons->BaseProfEquipesCarregada());
    EXPECT_FALSE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("02"), mensagem));
    EXPECT_EQ(mensagem, ql("ATENÇÃO : \rVocê ainda não atualizou sua base com o arquivo \"Equipes Brasil\".\r"
                           "Primeiro você deve atualizar a sua base com um novo arquivo."));
    // Loaded, the catalogue decides: 90 days is out of date.
    executa(QStringLiteral("insert into lprax048 (cod_mun, volk) values ('355030', '1234567')"));
    EXPECT_TRUE(cons->BaseProfEquipesCarregada());
    EXPECT_FALSE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("02"), mensagem));
    EXPECT_TRUE(mensagem.contains(ql("está desatualizado"))) << mensagem.toStdString();

    // An emergency unit makes "03" follow the catalogue too.
    executa(QStringLiteral("insert into lprax081 (unidade_id, unidade_id_central, data_ativ) values ('U1', 'U1', current_date)"));
    EXPECT_FALSE(cons->VerificaAtualizacaoBaseWeb(QStringLiteral("03"), mensagem));
}

TEST_F(BasesWebTest, RadioChemotherapyValuesLongerThanThreeCharacters)
{
    EXPECT_TRUE(cons->ListaEstabCamposQuimioInvalidos().isEmpty());
    executa(QStringList{
        // Three characters fit, in any column.
        QStringLiteral("insert into lprax013 (unidade_id, nsalarsimu, qeqrfonsel) values ('U1', 999, 100)"),
        QStringLiteral("insert into lprax013 (unidade_id, nsalarsimu) values ('U2', 1000)"),
        // Two long values of one establishment: listed once.
        QStringLiteral("insert into lprax013 (unidade_id, qeqrfonsel, qrunidcoba) values ('U3', 12345, 2000)"),
        QStringLiteral("insert into lprax013 (unidade_id, qeqrsimula) values ('U5', -100)"),
        QStringLiteral("insert into lprax013 (unidade_id) values ('U4')"),
    });
    QStringList lista = cons->ListaEstabCamposQuimioInvalidos();
    lista.sort();
    // A sign counts as a character of the value's text.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("U2"), QStringLiteral("U3"), QStringLiteral("U5")}));
}

TEST_F(BasesWebTest, SheetsDeactivationReasonAndComplementaryAddressInUse)
{
    executa(QStringList{
        QStringLiteral("insert into lprax004 (unidade_id, volk, cd_motivo_desab) values ('U1', '1000001', '05 ')"),
        QStringLiteral("insert into lprax004 (unidade_id, volk) values ('U2', '1000002')"),
        QStringLiteral("insert into lprax012 (unidade_id) values ('U1')"),
        QStringLiteral("insert into lprax013 (unidade_id) values ('U2')"),
        QStringLiteral("insert into lprax027 (unidade_id) values ('U1')"),
        QStringLiteral("insert into lprax095 (cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id) "
                       "values ('355030', '0001', '1', '002', 'U1')"),
    });
    struct Caso {
        const char *unidade;
        bool dialise, quimio, hemo;
        const char *motivo;
    };
    const Caso casos[] = {
        {"U1", true, false, true, "05"},
        {"U2", false, true, false, ""},
        {"U9", false, false, false, ""},
    };
    for (const Caso &c : casos) {
        const QString u = ql(c.unidade);
        EXPECT_EQ(cons->ExisteFichaDialise(u), c.dialise) << c.unidade;
        EXPECT_EQ(cons->ExisteFichaQuimioRadio(u), c.quimio) << c.unidade;
        EXPECT_EQ(cons->ExisteFichaHemoterapia(u), c.hemo) << c.unidade;
        QString motivo = QStringLiteral("antes");
        cons->BuscaMotivoDesativacaoEstab(u, motivo);
        EXPECT_EQ(motivo, ql(c.motivo)) << c.unidade;
    }
    // Both values must match one support unit.
    EXPECT_TRUE(cons->EnderecoComplementarEmUso(QStringLiteral("U1"), QStringLiteral("002")));
    EXPECT_FALSE(cons->EnderecoComplementarEmUso(QStringLiteral("U1"), QStringLiteral("003")));
    EXPECT_FALSE(cons->EnderecoComplementarEmUso(QStringLiteral("U2"), QStringLiteral("002")));
}

TEST_F(BasesWebTest, SanitaryLicenceReportExpiredOnlyOrAll)
{
    const QString ontem = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const QString amanha = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    executa(QStringList{
        QStringLiteral("insert into nprax005 (cod_mun, nome_mun) values ('355030', 'SAO PAULO')"),
        QStringLiteral("insert into nprax005 (cod_mun, nome_mun) values ('330455', 'RIO DE JANEIRO')"),
        QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, num_alvara, dt_val_lic_sani, "
                       "tp_lic_sani) values ('U1', '1000001', 'VENCIDA', '355030', 'A1', '%1', '1')")
            .arg(ontem),
        QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, num_alvara, dt_val_lic_sani) "
                       "values ('U2', '1000002', 'EM DIA', '355030', 'A2', '%1')")
            .arg(amanha),
        QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, num_alvara) "
                       "values ('U3', '1000003', 'CARIOCA', '330455', 'A3')"),
        QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, num_alvara) "
                       "values ('U4', '1000004', 'SEM ALVARA', '355030', '')"),
    });
    // The report cursors run inside the caller's read.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    auto lista = [this](const QString &unidade, const QString &mun, const QString &flag) {
        QStringList nomes;
        if (!cons->AbreRlEstabLicenciamSanitario(unidade, mun, flag))
            return nomes;
        for (; !cons->qryConsultaRel1.eof(); cons->qryConsultaRel1.next())
            nomes << cons->qryConsultaRel1.asString(QStringLiteral("nome_fanta")).trimmed();
        cons->qryConsultaRel1.close();
        return nomes;
    };
    // Ordered by municipality, then name.
    EXPECT_EQ(lista({}, {}, QStringLiteral("N")),
              (QStringList{QStringLiteral("CARIOCA"), QStringLiteral("EM DIA"), QStringLiteral("VENCIDA")}));
    EXPECT_EQ(lista({}, {}, QString()), lista({}, {}, QStringLiteral("N")));
    EXPECT_EQ(lista({}, {}, QStringLiteral("S")), QStringList{QStringLiteral("VENCIDA")});
    EXPECT_EQ(lista({}, QStringLiteral("355030"), QStringLiteral("N")),
              (QStringList{QStringLiteral("EM DIA"), QStringLiteral("VENCIDA")}));
    EXPECT_EQ(lista(QStringLiteral("U3"), {}, QStringLiteral("N")), QStringList{QStringLiteral("CARIOCA")});
    EXPECT_TRUE(lista(QStringLiteral("U4"), {}, QStringLiteral("N")).isEmpty());

    ASSERT_TRUE(cons->AbreRlEstabLicenciamSanitarioDetalhe(QStringLiteral("U1")));
    EXPECT_EQ(cons->qryConsultaRel2.asString(QStringLiteral("num_alvara")).trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(cons->qryConsultaRel2.asString(QStringLiteral("tp_lic_sani")).trimmed(), QStringLiteral("1"));
    cons->qryConsultaRel2.close();
    EXPECT_FALSE(cons->AbreRlEstabLicenciamSanitarioDetalhe(QStringLiteral("U9")));
    cons->qryConsultaRel2.close();
    dm->ReiniciaConsulta(false);
}
