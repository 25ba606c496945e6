// The establishment reference files, each a base of its own: the rows each
// file gives, its header (or none), the outsourced providers' lines that
// stand for the next one and the notifying establishments' marks.
#include "ReferenciaFixture.h"

#include <QDate>

namespace {

class Estabelecimentos : public ReferenciaTest {};

TEST_F(Estabelecimentos, CertificatesLoadEveryLineWithTodayAndTheProgramsUser)
{
    // An old row that the import must remove; the list of codes read near the end of the test no
    // longer has it.
    executa(QStringLiteral("insert into lprax049 (volk, portaria) values ('0000001', 'VELHA')"));
    // Linha puts each text at its column, counted from 1. The two periods touch: 68 to 73 and 74
    // to 79, so a cut that is off by one would mix them.
    const QString linha = Linha({{1, QStringLiteral("1234567")}, {8, QStringLiteral("PORTARIA 10")},
                                 {68, QStringLiteral("201501")}, {74, QStringLiteral("201512")}});
    // The first line is data: these files have no header.
    Arquivo(QStringLiteral("ENSVOLK.TXT"), {linha, Linha({{1, QStringLiteral("7654321")}})});
    Arquivo(QStringLiteral("FILVOLK.TXT"), {linha});

    ASSERT_TRUE(mov->ImportarCertificadoHospEnsino(&label, &gauge, &gaugeGeral, true)) << log().toStdString();
    ASSERT_TRUE(mov->ImportarHospFilantrop(&label, &gauge, &gaugeGeral, true)) << log().toStdString();

    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const char *tabela : {"lprax049", "lprax050"}) {
        // One text per row lets a single comparison cover six columns. The coalesce is needed
        // because in SQL joining a null makes the whole text null; here it shows that
        // dt_lancamento is left unset.
        EXPECT_EQ(valor(QStringLiteral("select trim(portaria) || '|' || cmpt_inicial || '|' || cmpt_final || '|' || "
                                       "coalesce(cast(dt_lancamento as varchar(10)), 'nula') || '|' || "
                                       "cast(cast(data_atu as date) as varchar(10)) || '|' || usuario from %1 "
                                       "where volk = '1234567'")
                            .arg(QLatin1String(tabela))),
                  QStringLiteral("PORTARIA 10|201501|201512|nula|") + hoje + QStringLiteral("|ZARVO"))
            << tabela;
    }
    // The second line of ENSVOLK.TXT has nothing but a code and is loaded all the same.
    EXPECT_EQ(linhas(QStringLiteral("select volk from lprax049 order by volk")),
              (QStringList{QStringLiteral("1234567"), QStringLiteral("7654321")}));
    // The label keeps the text of the last import, and "1 de 1" confirms that its first line was
    // counted as data.
    EXPECT_EQ(label.text(), QStringLiteral("Carregando arquivo : Adesão ao Programa de Restrut. Hosp. Filantrópicos "
                                           "( 1 de 1 registros )"));
}

TEST_F(Estabelecimentos, AnEmptyFileEmptiesTheTableAndAHeaderOnlyFileLoadsNothing)
{
    for (bool cabecalho : {false, true}) {
        SCOPED_TRACE(cabecalho ? "header only" : "empty");
        // Put back in each round, so that a count of 0 proves the import emptied the table even
        // with no record to load.
        executa(QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo) values ('355030', '1234567', '225125')"));
        Arquivo(QStringLiteral("COOPERCBO.TXT"), cabecalho ? QStringList{Cabecalho()} : QStringList{});
        // Without the reset the second round could pass on the 100 left by the first.
        gauge.setValue(0);
        EXPECT_TRUE(mov->ImportarCooperativasBrasil(&label, &gauge, &gaugeGeral, true)) << log().toStdString();
        EXPECT_EQ(conta(QStringLiteral("lprax062")), 0);
        EXPECT_EQ(gauge.value(), 100);
    }
}

TEST_F(Estabelecimentos, ValidCodesLoadTheirThreeFilesAndStampTheCatalogue)
{
    // One call to ImportarVOLKValidos reads the three files, each into its own table: VOLKVAL.txt
    // into lprax057, VOLK_WUX.txt into nprax082 and COORDCAP.txt into nprax088.
    Arquivo(QStringLiteral("VOLKVAL.txt"),
            {Linha({{1, QStringLiteral("1234567")}, {9, QStringLiteral("355030")}, {16, QStringLiteral("201509")},
                    {23, QStringLiteral("01")}, {26, QStringLiteral("M")}, {28, QStringLiteral("A")}})});
    Arquivo(QStringLiteral("VOLK_WUX.txt"),
            {Linha({{1, QStringLiteral("1234567")}, {9, QStringLiteral("  HOSPITAL GERAL  ")}, {70, QStringLiteral("355030")},
                    {77, QStringLiteral("S")}, {79, QStringLiteral("05")}})});
    Arquivo(QStringLiteral("COORDCAP.txt"),
            {Linha({{1, QStringLiteral("1234567")}, {9, QStringLiteral("UNID1")}, {41, QStringLiteral("CAPS CENTRO")},
                    {199, QStringLiteral("12345678901")}, {356, QStringLiteral("40")}})});

    ASSERT_TRUE(mov->ImportarVOLKValidos(&label, &gauge, &gaugeGeral, true)) << log().toStdString();

    EXPECT_EQ(linhas(QStringLiteral("select volk, cod_mun, competencia, cd_motivo_desab, tp_gestao, status_estab "
                                    "from lprax057")),
              QStringList{QStringLiteral("1234567|355030|201509|01|M|A")});
    // The brackets make leftover blanks visible: the name is written with two on either side and
    // must arrive without them.
    EXPECT_EQ(linhas(QStringLiteral("select '[' || nome_fanta || ']', tp_wux_nao_wux, tp_unid_id from nprax082")),
              QStringList{QStringLiteral("[HOSPITAL GERAL]|S|05")});
    EXPECT_EQ(linhas(QStringLiteral("select co_unidade, nome_fanta, co_cpf, ch_total from nprax088")),
              QStringList{QStringLiteral("UNID1|CAPS CENTRO|12345678901|40")});
    // The text left on the label is that of COORDCAP.txt, so that file has to be the last of the
    // three.
    EXPECT_EQ(label.text(), QStringLiteral("Carregando arquivo : CAPS e Coordenador do CAPS ( 1 de 1 registros )"));
    EXPECT_EQ(gaugeGeral.value(), 100);
    // The stamp is stored encrypted, so it is decrypted first, and the test asks just that
    // something readable as a date field is there, not which moment.
    EXPECT_FALSE(DescriptografaTexto(valor(QStringLiteral("select dt_ultima_atualizacao from cprax001 "
                                                          "where codigo_arquivo = '04'")))
                     .isEmpty());
}

// A provider's line whose columns 15-17 are blank stands for the line after
// it, read without looking at its columns 15-17; at the end of the file it
// stands for nothing.
TEST_F(Estabelecimentos, OutsourcedProvidersLinesWithoutAService)
{
    // Builds a provider's line in which only the code and the service vary. The service fills
    // columns 15 to 17 and the next field starts at 18, so the blank service must be three
    // characters wide.
    auto linha = [](const char *volk, const char *servico) {
        return Linha({{1, QString::fromLatin1(volk)}, {15, QString::fromLatin1(servico)}, {18, QStringLiteral("001")},
                      {21, QStringLiteral("355030")}, {124, QStringLiteral("TERCEIRO")}, {184, QStringLiteral("SN")}});
    };
    const struct {
        const char *nome;
        QStringList linhas;
        QStringList esperado; // volk|codservico
        const char *contador;
    } casos[] = {
        {"blank then data", {linha("0000001", "   "), linha("0000002", "100")}, {"0000002|100"}, "( 1 de 2 registros )"},
        {"two blank in a row", {linha("0000001", "   "), linha("0000002", "   "), linha("0000003", "200")},
         {"0000002|   ", "0000003|200"}, "( 2 de 3 registros )"},
        {"blank at the end", {linha("0000001", "100"), linha("0000002", "   ")}, {"0000001|100"}, "( 1 de 2 registros )"},
    };
    // The cases share one database with no clean-up between them, so the expected lists also
    // depend on the import replacing the rows of the case before.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Arquivo(QStringLiteral("LPRAXTER.txt"), c.linhas);
        ASSERT_TRUE(mov->ImportarTerceirosBrasil(&label, &gauge, &gaugeGeral, true)) << log().toStdString();
        EXPECT_EQ(linhas(QStringLiteral("select volk, codservico from lprax061 order by volk")), c.esperado);
        EXPECT_EQ(label.text(), QStringLiteral("Carregando arquivo : Terceiros Brasil ") + QLatin1String(c.contador));
        // The two characters at column 184 go to two fields of one character each: "S" to d_ambwux
        // and "N" to d_hospwux.
        EXPECT_EQ(valor(QStringLiteral("select d_ambwux || d_hospwux from lprax061 order by volk")),
                  QStringLiteral("SN"));
    }
}

// SAI is on the old list alone, ENTRA on the new one alone and FORA on neither. The first two end
// with statusmov 1 and FORA with 2. The old list has to be used before its rows are replaced, or
// nothing would tell that SAI had been on it.
TEST_F(Estabelecimentos, NotifyingEstablishmentsOfTheOldAndTheNewListAreMarked)
{
    estabelecimento(QStringLiteral("SAI"), QStringLiteral("1111111"), QStringLiteral("355030"));
    estabelecimento(QStringLiteral("ENTRA"), QStringLiteral("2222222"), QStringLiteral("355030"));
    estabelecimento(QStringLiteral("FORA"), QStringLiteral("3333333"), QStringLiteral("355030"));
    executa(QStringLiteral("insert into nprax073 (volk) values ('1111111')"));
    // This file does have a header, so the first line is skipped and the single code comes from
    // the second.
    Arquivo(QStringLiteral("VOLK_NOTIF.TXT"), {Cabecalho(), QStringLiteral("2222222")});

    ASSERT_TRUE(mov->ImportarEstabNotificantes(&label, &gauge, &gaugeGeral, true)) << log().toStdString();

    EXPECT_EQ(linhas(QStringLiteral("select volk from nprax073")), QStringList{QStringLiteral("2222222")});
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov from lprax004 order by unidade_id")),
              (QStringList{QStringLiteral("ENTRA|1"), QStringLiteral("FORA|2"), QStringLiteral("SAI|1")}));
}

TEST_F(Estabelecimentos, ContractAdministratorsAreTrimmed)
{
    // The company name starts with two blanks and is followed by padding up to column 205. The
    // brackets in the query show that both ends are trimmed.
    Arquivo(QStringLiteral("GERENTEADMINCONTRATOS.TXT"),
            {Cabecalho(), Linha({{1, QStringLiteral("12345678000199")}, {15, QStringLiteral("  EMPRESA GESTORA")},
                                 {205, QStringLiteral("3550308")}, {298, QStringLiteral("3999")}})});
    ASSERT_TRUE(mov->ImportarGerenteAdminContrato(&label, &gauge, &gaugeGeral, true)) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select nu_cnpj_adm, '[' || no_empresarial || ']', co_municipio, "
                                    "co_natureza_jur from nprax101")),
              QStringList{QStringLiteral("12345678000199|[EMPRESA GESTORA]|3550308|3999")});
}

} // namespace
