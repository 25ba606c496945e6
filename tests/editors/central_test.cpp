// The whole cycle of a new establishment in the editor, as a user runs it:
// Incluir, the identification pages filled by typing and through the
// Pesquisar lookups, the characterisation, the IT infrastructure and two
// module pages, Gravar; the rows written equal the expected dump. Embedded,
// and once from a client station through the test server.
#include "GravacaoFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uSchema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <QToolButton>

// The fixture establishment of the write layer (a row in every list).
TEstabelecimento EstabelecimentoExemplo();

namespace {

// Every registry table that carries an establishment's rows.
const char *const kTabelas[] = {
    "lprax004", "lprax002", "lprax006", "lprax007", "lprax008", "lprax009", "lprax012", "lprax013",
    "lprax014", "lprax015", "lprax019", "lprax020", "lprax027", "lprax032", "lprax034", "lprax039",
    "lprax045", "lprax046", "lprax047", "lprax051", "lprax052", "lprax053", "lprax056", "lprax058",
    "lprax065", "lprax066", "lprax069", "lprax072", "lprax073", "lprax078", "lprax079", "lprax080",
    "lprax081", "lprax082", "lprax083", "lprax084", "lprax085", "lprax086", "lprax087", "lprax091",
    "lprax098"};

class Central : public ::testing::TestWithParam<testsupport::Engine>, public GravacaoBase {
protected:
    void SetUp() override { iniciaEditor(GetParam()); }
    void TearDown() override { encerraEditor(); }

    // The rows of the tables, one line each, columns by name; today's
    // dates masked.
    QString despejo()
    {
        QString texto;
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        const QDate hoje = QDate::currentDate();
        for (const char *t : kTabelas) {
            texto += QStringLiteral("[") + QLatin1String(t) + QStringLiteral("]\n");
            q.setSql(QStringLiteral("select * from ") + QLatin1String(t));
            q.open();
            QStringList linhas;
            for (; !q.eof(); q.next()) {
                QStringList campos;
                for (int i = 0; i < q.fieldCount(); ++i) {
                    const QVariant v = q.value(i);
                    QString valor;
                    if (!v.isValid())
                        valor = QStringLiteral("<null>");
                    else if (v.typeId() == QMetaType::QDate)
                        valor = v.toDate() == hoje ? QStringLiteral("<hoje>") : v.toDate().toString(Qt::ISODate);
                    else if (v.typeId() == QMetaType::QDateTime)
                        valor = v.toDateTime().date() == hoje ? QStringLiteral("<hoje>")
                                                              : v.toDateTime().toString(Qt::ISODate);
                    else
                        valor = v.toString();
                    const QString coluna = q.fieldName(i).toLower();
                    if (valor == hoje.toString(QStringLiteral("dd/MM/yyyy")))
                        valor = QStringLiteral("<hoje>");
                    else if (coluna == QLatin1String("dt_validacao") && !valor.isEmpty())
                        valor = QStringLiteral("<agora>");
                    campos << coluna + u'=' + valor;
                }
                linhas << campos.join(u'|');
            }
            q.close();
            linhas.sort();
            for (const QString &l : linhas)
                texto += l + u'\n';
        }
        tr.rollback();
        return texto;
    }

    // The rows of one establishment in lprax004 and every satellite table,
    // one line per row, columns by name, sorted; the stamps a save renews
    // (change date, user, status columns, validation time, in-use mark)
    // left out.
    QStringList linhas(const QString &chave)
    {
        QStringList todas;
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        for (const char *t : kTabelas) {
            q.setSql(QStringLiteral("select * from %1 where unidade_id = :u").arg(QLatin1String(t)));
            q.setText(QStringLiteral("u"), chave);
            q.open();
            for (; !q.eof(); q.next()) {
                QStringList campos;
                for (int i = 0; i < q.fieldCount(); ++i) {
                    const QString c = q.fieldName(i).toLower();
                    if (c == QLatin1String("data_atu") || c == QLatin1String("usuario") ||
                        c.startsWith(QLatin1String("status")) || c == QLatin1String("dt_validacao") ||
                        c == QLatin1String("nmusuarioemuso") || c == QLatin1String("estacaoemuso"))
                        continue;
                    // As the load reads them: trimmed.
                    campos << c + u'=' + (q.isNull(i) ? QStringLiteral("<null>") : q.asString(i).trimmed());
                }
                todas << QLatin1String(t) + QStringLiteral(": ") + campos.join(u'|');
            }
            q.close();
        }
        tr.rollback();
        todas.sort();
        return todas;
    }
    // Copies by SQL every satellite row of one establishment to another
    // (parents before the rows that refer to them).
    void copiaSatelites(const QString &de, const QString &para)
    {
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        for (const char *t : kTabelas) {
            if (QLatin1String(t) == QLatin1String("lprax004"))
                continue;
            const schema::Tabela *tabela = schema::BuscaTabela(QString::fromLatin1(t));
            ASSERT_NE(tabela, nullptr) << t;
            QStringList colunas, valores;
            for (const schema::Coluna &c : schema::ColunasNaBase(*tabela, schema::Base::Principal)) {
                const QString nome = QString::fromLatin1(c.nome).toLower();
                colunas << nome;
                valores << (nome == QLatin1String("unidade_id") ? QStringLiteral("cast(:para as varchar(31))") : nome);
            }
            // The rows of its own that the target had make way.
            q.setSql(QStringLiteral("delete from %1 where unidade_id = :para").arg(QLatin1String(t)));
            q.setText(QStringLiteral("para"), para);
            q.exec();
            q.setSql(QStringLiteral("insert into %1 (%2) select %3 from %1 where unidade_id = :de")
                         .arg(QLatin1String(t), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
            q.setText(QStringLiteral("para"), para);
            q.setText(QStringLiteral("de"), de);
            q.exec();
        }
        tr.commit();
    }

    void pesquisa(QPushButton *botao, const QString &codigo)
    {
        aoAbrirModal([codigo](QWidget *d) { EscolheNaConsulta(d, codigo); });
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    static void marca(TRadioGroup *grupo, int item)
    {
        QRadioButton *b = grupo->Botao(item);
        ASSERT_TRUE(b) << grupo->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        EXPECT_EQ(grupo->ItemIndex(), item) << grupo->objectName().toStdString();
    }
};

} // namespace

TEST_P(Central, IncluirFillsThePagesAndGravarWritesTheExpectedRows)
{
    executa({QStringLiteral("update or insert into lprax005 (cnpj_mant, r_social, cod_mun) values "
                            "('46395000000139', 'PREFEITURA DO MUNICIPIO DE SAO PAULO', '355030') matching (cnpj_mant)"),
             QStringLiteral("update or insert into lprax023 (cod_banco, descricao) values ('001', 'BANCO DO BRASIL') "
                            "matching (cod_banco)"),
             QStringLiteral("update or insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values "
                            "('001', '12343', 'AGENCIA CENTRO', 'SP') matching (cod_banco, num_agen)"),
             QStringLiteral("update or insert into nprax008 (cod_natorg, descricao) values ('01', "
                            "'ADMINISTRACAO DIRETA') matching (cod_natorg)")});
    f->CarregaComboCodigos(f->cmbNatOrg, 1001090);
    // The bank list is read when the window is shown.
    f->hide();
    f->show();

    abre(f->suiBtnInc, QString());
    ASSERT_EQ(f->OperacaoAtual(), 1);
    // Identificação Principal.
    f->pgCtrlModBas->setCurrentWidget(f->tbsIdentPrincipal);
    Escolhe(f->cmbTpUnidade, QStringLiteral("05"));
    Digita(f->edtNoVolk, QStringLiteral("2077345"));
    pesquisa(f->btnPesqMant, QStringLiteral("46395000000139"));
    EXPECT_EQ(f->EdtNmMantenedora->text(), QStringLiteral("PREFEITURA DO MUNICIPIO DE SAO PAULO"));
    // A CNPJ of its own: a unit kept by a maintainer informs bank data only
    // with one.
    Digita(f->edtCpfCnpj, QStringLiteral("11222333000181"));
    Digita(f->edtRazaoSocial, QStringLiteral("Prefeitura de São Paulo"));
    Digita(f->edtNomeFantasia, QStringLiteral("Hospital São José"));
    Digita(f->edtLogradouro, QStringLiteral("Rua da Consolação"));
    Digita(f->edtNoLogradouro, QStringLiteral("100"));
    Digita(f->edtComplemento, QStringLiteral("Bloco Á"));
    Digita(f->edtBairro, QStringLiteral("Cerqueira César"));
    pesquisa(f->btnPesqMun, QStringLiteral("355030"));
    EXPECT_EQ(f->edtCdMun->text(), QStringLiteral("355030"));
    Digita(f->edtCep, QStringLiteral("01301000"));
    Digita(f->edtTelefone, QStringLiteral("1133334444"));
    Digita(f->edtEmail, QStringLiteral("hospital@saude.sp.gov.br"));

    // Identificação Complementar: licence, bank and account.
    f->pgCtrlModBas->setCurrentWidget(f->tbsIdentComplementar);
    marca(f->rdgTPLicencaSani, 0);
    Digita(f->edtDtExpedicao, QStringLiteral("15012015"));
    Digita(f->edtDtValidadeSanit, QStringLiteral("31122030"));
    Digita(f->edtAlvara, QStringLiteral("Alvará 123"));
    Escolhe(f->cmbBancos, QStringLiteral("001"));
    pesquisa(f->btnPesqAgencia, QStringLiteral("12343"));
    Digita(f->edtContaCorrente, QStringLiteral("123455"));

    // Caracterização.
    f->pgCtrlModBas->setCurrentWidget(f->tbsCaracterizacao);
    Escolhe(f->cmbEsferaAdm, QStringLiteral("03"));
    Escolhe(f->cmbAtivEnsino, QStringLiteral("04"));
    Escolhe(f->cmbNatOrg, QStringLiteral("01"));

    // InfraEstrutura de Comunicação e Informática.
    f->pgCtrlModBas->setCurrentWidget(f->tbsInfraEstrutura);
    marca(f->rdgFL_ConexaoInternet, 0);
    marca(f->rdgTP_ConexaoInternet, 1);
    marca(f->rdgFL_TelefoniaFixa, 1);
    marca(f->rdgFL_TelefoniaMovel, 0);

    // Two module pages: dialysis and chemo/radiotherapy.
    f->pageCtrlModulos->setCurrentWidget(f->tbsModDialise);
    Digita(f->edtSalasDPI, QStringLiteral("2"));
    Digita(f->edtMaquinasProp, QStringLiteral("5"));
    f->pageCtrlModulos->setCurrentWidget(f->tbsModQuimio);
    Digita(f->edtSalasSimu, QStringLiteral("1"));
    Digita(f->edtSalasPlan, QStringLiteral("3"));
    f->pageCtrlModulos->setCurrentWidget(f->tbsModBasico);

    mensagens.clear();
    grava();
    ASSERT_TRUE(textos().contains(QStringLiteral("Gravação efetuada."))) << textos().join(u'|').toStdString()
                                                                         << log().toStdString();
    EXPECT_EQ(f->OperacaoAtual(), 0);

    const QString obtido = despejo();
    const QString nome = QStringLiteral(ZARVO_FIXTURES_DIR "/editors/inclusao.txt");
    QFile esperado(nome);
    if (!esperado.open(QIODevice::ReadOnly)) {
        QFile novo(QStringLiteral(ZARVO_BINARY_DIR "/inclusao.txt"));
        ASSERT_TRUE(novo.open(QIODevice::WriteOnly));
        novo.write(obtido.toUtf8());
        FAIL() << "no expected dump; this run's is in " ZARVO_BINARY_DIR "/inclusao.txt";
    }
    EXPECT_EQ(obtido, QString::fromUtf8(esperado.readAll()));
}

// The second half of the cycle: an establishment whose satellite tables and
// columns without a control were filled by SQL, opened with Alterar,
// gathered unchanged, then changed on three pages with two loaded items
// removed, saved and read again.
TEST_P(Central, AlterarShowsEveryRowAndGravarKeepsWhatTheEditorDoesNotShow)
{
    // The fixture establishment of the write layer lends its rows: every
    // satellite table gets them by SQL under the key of another one.
    // Its flags as the editor's controls give them (the check boxes and
    // answers read "1" and "2"), its carers counted from its professionals.
    TEstabelecimento exemplo = EstabelecimentoExemplo();
    exemplo.InfraEstrutura.first().fl_conexaointernet = QStringLiteral("1");
    exemplo.InfraEstrutura.first().tp_conexaointernet = QStringLiteral("4");
    exemplo.InfraEstrutura.first().fl_telefoniaFixa = QStringLiteral("1");
    exemplo.InfraEstrutura.first().fl_telefoniamovel = QStringLiteral("2");
    for (QString *marca : {&exemplo.Dialise.filtareia, &exemplo.Dialise.abrand, &exemplo.Dialise.mosmorev})
        *marca = QStringLiteral("1");
    for (QString *marca : {&exemplo.Dialise.filtcarv, &exemplo.Dialise.deioniz, &exemplo.Dialise.outros})
        *marca = QStringLiteral("2");
    exemplo.ResidenciasTerapeuticas.first().nu_cuidadores = QString::number(exemplo.ProfResTerap.size());
    ASSERT_TRUE(cad->GravaDadosEstabelecimento(1, exemplo, false, nullptr, false, QString(), false)) << log().toStdString();
    const QString chave = gravaEstabelecimento(QStringLiteral("2077353"), QStringLiteral("HOSPITAL SAO JOSE"));
    copiaSatelites(exemplo.unidade_id, chave);
    const struct {
        const char *coluna, *valor;
    } semControle[] = {
        {"cod_zoqwux", "7654321"}, {"ind_uniesp", "S"},       {"indvincwux", "N"},
        {"st_volkgerado_transmissor", "S"}, {"d_tercqaj", "S"}, {"nu_latitude", "-23.5505"},
        {"nu_longitude", "-46.6333"}, {"dt_atu_geo", "01/09/2015 10:00:00"}, {"no_usuario_geo", "JOSE"},
        {"ind_avalia", "S"}, {"ind_clasav", "2"}, {"StAvaliacaoPNass", "1"},
    };
    // What the checks of a save ask of the establishment, and the columns
    // whose value the gathering works out from the form, as a save by the
    // editor leaves them.
    executa({QStringLiteral("update or insert into lprax005 (cnpj_mant, r_social, cod_mun) values "
                            "('46395000000139', 'PREFEITURA DO MUNICIPIO DE SAO PAULO', '355030') matching (cnpj_mant)"),
             QStringLiteral("update or insert into lprax023 (cod_banco, descricao) values ('001', 'BANCO DO BRASIL') "
                            "matching (cod_banco)"),
             QStringLiteral("update or insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values "
                            "('001', '12343', 'AGENCIA CENTRO', 'SP') matching (cod_banco, num_agen)"),
             QStringLiteral("update or insert into lprax064 (ibge_municipio_aldeia, cd_aldeia, aldeia, codigo_polo, polo_base, "
                            "ibge_municipio_polo, ibge_municipio_dsei) values ('355030', '0000000001', 'ALDEIA', "
                            "'0000000002', 'POLO', '355030', '355030') matching (ibge_municipio_aldeia, cd_aldeia)")});
    executa(QStringLiteral("update or insert into nprax008 (cod_natorg, descricao) values ('01', 'ADMINISTRACAO DIRETA') "
                           "matching (cod_natorg)"));
    f->CarregaComboCodigos(f->cmbNatOrg, 1001090);
    // The bank list is read when the window is shown.
    f->hide();
    f->show();
    {
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        for (const auto &c : semControle) {
            q.setSql(QStringLiteral("update lprax004 set %1 = :v where unidade_id = :u").arg(QLatin1String(c.coluna)));
            q.setText(QStringLiteral("v"), QString::fromLatin1(c.valor));
            q.setText(QStringLiteral("u"), chave);
            q.exec();
        }
        q.setSql(QStringLiteral("update lprax004 set cod_natorg = '01' "
                                "where unidade_id = :u"));
        q.setText(QStringLiteral("u"), chave);
        q.exec();
        q.setSql(QStringLiteral("update lprax004 set cnpj = '11222333000181', nivel_dep = '3', cd_comp_final = '999999', "
                                "Fl_Adesao_Filantrop = ' ', tp_estab_sempre_aberto = 'N' where unidade_id = :u"));
        q.setText(QStringLiteral("u"), chave);
        q.exec();
        // An agency and account of the bank whose check digits hold.
        q.setSql(QStringLiteral("update lprax058 set num_agenc = '12343', conta_cc = '123455' where unidade_id = :u"));
        q.setText(QStringLiteral("u"), chave);
        q.exec();
        // The shelter unit with regional units is a regional one.
        q.setSql(QStringLiteral("update lprax082 set st_unidade_regional = 'S' where unidade_id = :u"));
        q.setText(QStringLiteral("u"), chave);
        q.exec();
        // The complementary address serves the specialised service.
        q.setSql(QStringLiteral("update lprax032 set cod_endcompl = '001' where unidade_id = :u"));
        q.setText(QStringLiteral("u"), chave);
        q.exec();
        q.setSql(QStringLiteral("update lprax004 set DtAvaliacaoPNass = :d, DtAcreditacao = :a where unidade_id = :u"));
        q.setValue(QStringLiteral("d"), QDate(2014, 5, 20));
        q.setValue(QStringLiteral("a"), QDate(2013, 4, 2));
        q.setText(QStringLiteral("u"), chave);
        q.exec();
        tr.commit();
    }
    const QStringList sql = linhas(chave);
    for (const char *t : kTabelas)
        EXPECT_TRUE(std::any_of(sql.begin(), sql.end(),
                                [t](const QString &l) { return l.startsWith(QLatin1String(t) + u':'); }))
            << "no row by SQL in " << t;

    // Alterar shows every row.
    abre(f->suiBtnAlt, chave);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
    auto nos = [](const QTreeView *a) { return ArvoreItens(a) ? ArvoreItens(a)->RootNodeCount() : -1; };
    const struct {
        const char *tabela;
        QList<QTreeView *> arvores;
    } listas[] = {
        {"lprax002", {f->vstLeitos}}, {"lprax006", {f->vstAtendPrest}}, {"lprax007", {f->vstNivelAtencao}},
        {"lprax008", {f->vstRejeitos}}, {"lprax009", {f->vstSrvApoio}}, {"lprax014", {f->vstComissoes}},
        {"lprax015", {f->vstInstFisicas}}, {"lprax019", {f->vstSrvRefHemo, f->vstSrvRefQuimio, f->vstSrvRefDialise}},
        {"lprax020", {f->vstEquipamentos}}, {"lprax032", {f->vstSrvEsp}}, {"lprax034", {f->vstCooperativas}},
        {"lprax039", {f->vstResidenciaTerapeutica}}, {"lprax045", {f->vstHabilitacoes}},
        {"lprax046", {f->vstRegrasContratuais}}, {"lprax047", {f->vstProfResTerap}}, {"lprax051", {f->vstGestaoMetas}},
        {"lprax052", {f->vstSubTipoUnidade}}, {"lprax053", {f->vstIncentivos_NaoRedes, f->vstIncentivos_Redes}},
        {"lprax056", {f->vstEnderecoComplementar}}, {"lprax066", {f->vstContratos}}, {"lprax072", {f->vstAdesao}},
        {"lprax078", {f->vstPontoTelessaude}}, {"lprax079", {f->vstOrganizacaoParceira}},
        {"lprax080", {f->vstCentraisRegulacao}}, {"lprax081", {f->vstSamu}}, {"lprax082", {f->vstUnidadeAcolhimento}},
        {"lprax083", {f->vstUnidRegional_Unid_Acol}}, {"lprax085", {f->vstUnidRegional_Aten_Psico}},
        {"lprax087", {f->vstUnidRegional_RegimeResid}}, {"lprax091", {f->vstAvaliacao}},
        {"lprax098", {f->vstHorarioFuncionamento}},
    };
    for (const auto &l : listas) {
        int mostrados = 0;
        for (QTreeView *a : l.arvores)
            mostrados += nos(a);
        EXPECT_EQ(QString::number(mostrados),
                  valor1(QStringLiteral("select count(*) from %1 where unidade_id = :p").arg(QLatin1String(l.tabela)),
                         chave))
            << l.tabela;
    }
    // The single-row sections and modules.
    EXPECT_EQ(f->edtContaCorrente->text(), QStringLiteral("123455"));
    EXPECT_EQ(f->edtNmRepresentanteLegal->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(f->edtSalasDPI->text(), QStringLiteral("1"));
    EXPECT_EQ(f->edtSalasSimu->text(), QStringLiteral("1"));
    EXPECT_EQ(f->edtSalasColeta->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edtNu_vagas_Aten_Psico->text(), QStringLiteral("6"));
    EXPECT_EQ(f->edtnu_vagas_existentes_RegimeResid->text(), QStringLiteral("12"));
    EXPECT_EQ(f->edtAldeia->text(), QStringLiteral("0000000001 - ALDEIA"));

    // Gathering without a change gives the loader's record on every column
    // the save writes: both written in turn leave the same rows.
    // (The CEP's municipality as the pre-save checks leave it.)
    f->FMunicipioCep = QStringLiteral("355030");
    ASSERT_TRUE(f->PreencheRegistro());
    TEstabelecimento reunido = f->FEstabelecimento;
    const TEstabelecimento carregado = cons->BuscaEstabelecimento(chave);
    ASSERT_EQ(carregado.unidade_id, chave);
    ASSERT_TRUE(cad->GravaDadosEstabelecimento(2, carregado, false, nullptr, false, QString(), false)) << log().toStdString();
    const QStringList pelaCarga = linhas(chave);
    // Both saves are this station's: the second goes over the row as the
    // first wrote it.
    reunido.selo = cad->SeloGravado();
    ASSERT_TRUE(cad->GravaDadosEstabelecimento(2, reunido, false, nullptr, false, QString(), false)) << log().toStdString();
    {
        const QStringList pelaReuniao = linhas(chave);
        QStringList diferentes;
        for (qsizetype i = 0; i < std::max(pelaReuniao.size(), pelaCarga.size()); ++i)
            if (pelaReuniao.value(i) != pelaCarga.value(i))
                diferentes << QStringLiteral("gathered: ") + pelaReuniao.value(i) << QStringLiteral("loaded: ") + pelaCarga.value(i);
        EXPECT_TRUE(diferentes.isEmpty()) << diferentes.join(u'\n').toStdString();
    }
    // The carriage never touches what the rows held by SQL.
    EXPECT_EQ(pelaCarga, sql) << pelaCarga.join(u'\n').toStdString();
    // The editor goes on over the row as these saves left it.
    f->FEstabelecimento.selo = cad->SeloGravado();

    // A field on three pages, a loaded item removed from two lists.
    f->pageCtrlModulos->setCurrentWidget(f->tbsModBasico);
    f->pgCtrlModBas->setCurrentWidget(f->tbsIdentPrincipal);
    Digita(f->edtNomeFantasia, QStringLiteral("HOSPITAL SÃO JOÃO"));
    f->pageCtrlModulos->setCurrentWidget(f->tbsModDialise);
    Digita(f->edtSalasDPI, QStringLiteral("4"));
    f->pageCtrlModulos->setCurrentWidget(f->tbsModLeitos);
    ArvoreItens(f->vstLeitos)->DefineMarcado(0, true);
    QTest::mouseClick(f->btnExcluiLeito, Qt::LeftButton);
    f->pageCtrlModulos->setCurrentWidget(f->tbsModBasico);
    f->pgCtrlModBas->setCurrentWidget(f->tbsComissoesAvaliacoes);
    ArvoreItens(f->vstComissoes)->DefineMarcado(0, true);
    QTest::mouseClick(f->btnExcluiComissao, Qt::LeftButton);
    f->pageCtrlModulos->setCurrentWidget(f->tbsModQuimio);
    Digita(f->edtSalasPlan, QStringLiteral("5"));
    f->pageCtrlModulos->setCurrentWidget(f->tbsModBasico);
    EXPECT_EQ(nos(f->vstLeitos), 0);
    EXPECT_EQ(nos(f->vstComissoes), 0);
    ASSERT_EQ(f->FListaExclusao.size(), 2);

    // The save step of Gravar: rows of every table belong to pages of
    // several establishment types, which the checks before it refuse to
    // have together (those checks have tests of their own).
    mensagens.clear();
    f->FMunicipioCep = QStringLiteral("355030");
    ASSERT_TRUE(f->GravaRegistro(false)) << log().toStdString();
    ASSERT_TRUE(textos().contains(QStringLiteral("Gravação efetuada."))) << textos().join(u'|').toStdString();

    // Read again: the rows by SQL but for the two removed, the three fields
    // changed, the columns without a control as they were.
    QStringList esperado;
    for (QString l : sql) {
        if (l.startsWith(QLatin1String("lprax002:")) || l.startsWith(QLatin1String("lprax014:")))
            continue;
        if (l.startsWith(QLatin1String("lprax004:")))
            // (The registry keeps its names without accents.)
            l.replace(QStringLiteral("|nome_fanta=HOSPITAL SAO JOSE|"), QStringLiteral("|nome_fanta=HOSPITAL SAO JOAO|"));
        if (l.startsWith(QLatin1String("lprax012:")) || l.startsWith(QLatin1String("lprax013:")) ||
            l.startsWith(QLatin1String("lprax027:"))) {
            l.replace(QStringLiteral("|nsala_dpi=1|"), QStringLiteral("|nsala_dpi=4|"));
            l.replace(QStringLiteral("|nsalarplan=2|"), QStringLiteral("|nsalarplan=5|"));
        }
        esperado << l;
    }
    esperado.sort();
    const QStringList gravado = linhas(chave);
    EXPECT_EQ(gravado, esperado) << gravado.join(u'\n').toStdString();
    for (const auto &c : semControle)
        EXPECT_EQ(valor1(QStringLiteral("select %1 from lprax004 where unidade_id = :p").arg(QLatin1String(c.coluna)),
                         chave),
                  QString::fromLatin1(c.valor))
            << c.coluna;
    EXPECT_EQ(valorHistorico(QStringLiteral("select list(no_tabela || '|' || comp_chv2 || '|' || coalesce(comp_chv3, ''), "
                                            "';') from (select no_tabela, comp_chv2, comp_chv3 from lprax042 "
                                            "where no_tabela in ('LPRAX002', 'LPRAX014') order by no_tabela)")),
              QStringLiteral("LPRAX002|01|03;LPRAX014|01|"));
    EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax042 where comp_chv1 = :p and no_tabela in "
                                    "('LPRAX002', 'LPRAX014')"),
                     chave, true),
              QStringLiteral("2"));

    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    abre(f->suiBtnAlt, chave);
    EXPECT_EQ(f->edtNomeFantasia->text(), QStringLiteral("HOSPITAL SAO JOAO"));
    EXPECT_EQ(f->edtSalasDPI->text(), QStringLiteral("4"));
    EXPECT_EQ(f->edtSalasPlan->text(), QStringLiteral("5"));
    EXPECT_EQ(nos(f->vstLeitos), 0);
    EXPECT_EQ(nos(f->vstComissoes), 0);
    EXPECT_EQ(nos(f->vstAvaliacao), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, Central,
                         ::testing::Values(testsupport::Engine::Embedded, testsupport::Engine::Server),
                         [](const auto &info) {
                             return info.param == testsupport::Engine::Server ? std::string("Servidor")
                                                                              : std::string("Embutido");
                         });
