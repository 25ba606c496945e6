#include "CargaFixture.h"
#include "GravacaoFixture.h"

#include "uDlgPadrao.h"
#include "uSchema.h"

#include <QDate>
#include <QFile>
#include <QTest>
#include <QToolButton>

namespace {

// lprax004 and the satellite tables a save of the establishment rewrites.
const char *const kTabelas[] = {
    "lprax004", "lprax012", "lprax013", "lprax019", "lprax027", "lprax006", "lprax007", "lprax015", "lprax009",
    "lprax032", "lprax014", "lprax020", "lprax008", "lprax002", "lprax034", "lprax047", "lprax039", "lprax045",
    "lprax046", "lprax051", "lprax052", "lprax053", "lprax056", "lprax058", "lprax065", "lprax066", "lprax069",
    "lprax072", "lprax073", "lprax078", "lprax079", "lprax080", "lprax081", "lprax083", "lprax082", "lprax085",
    "lprax084", "lprax087", "lprax086", "lprax091", "lprax098"};

// The clinical director of the valid example: a professional keyed, as the
// registry keys them, by his CPF.
constexpr char kCpfDiretor[] = "52998224725";
constexpr char kProfDiretor[] = "0000052998224725";

bool Carimbo(const QString &coluna)
{
    const QString c = coluna.toLower();
    return c == QLatin1String("data_atu") || c == QLatin1String("usuario") || c.startsWith(QLatin1String("status")) ||
           c == QLatin1String("dt_validacao") || c == QLatin1String("nmusuarioemuso") ||
           c == QLatin1String("estacaoemuso");
}

} // namespace

void CargaBase::iniciaCarga(testsupport::Engine m)
{
    inicia(m);
    mov = std::make_unique<TdmMov>();
    dmMov = mov.get();
    hist = std::make_unique<TdmHistorico>(*dm);
    dmHistorico = hist.get();
    cons->MarcaUsuarioEmUso = [](const QString &volk, bool libera, QString &usuarioEmUso) {
        return dmMov && dmMov->MarcaUsuarioEmUso(volk, libera, usuarioEmUso);
    };
    const QStringList comandos = ComandosDoArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"));
    ASSERT_FALSE(comandos.isEmpty());
    executa(comandos);
    // The manager of the installation, as the start loads it.
    TGestor gestor;
    ASSERT_TRUE(cons->CarregaGestor(gestor));
    // The code lists of the identification pages, the provider type of a
    // philanthropic hospital, the legal nature of the CNPJ and the village.
    insere("nprax010", {{"tp_unid_id", "42"}, {"descricao", "UNIDADE MOVEL DE NIVEL PRE-HOSP URGENCIA/EMERGENCIA"}});
    insere("nprax010", {{"tp_unid_id", "22"}, {"descricao", "CONSULTORIO ISOLADO"}});
    insere("nprax030", {{"codret", "10"}, {"situacao", "ENTIDADE BENEFICENTE"}});
    insere("nprax008", {{"cod_natorg", "01"}, {"descricao", "ADMINISTRACAO DIRETA"}});
    insere("nprax002", {{"cod_client", "03"}, {"descricao", "DEMANDA ESPONTANEA"}});
    insere("nprax011", {{"cod_turnat", "06"}, {"descricao", "CONTINUO 24 HORAS"}});
    insere("nprax009", {{"codnivhier", "07"}, {"descricao", "MEDIA COMPLEXIDADE"}});
    insere("lprax023", {{"cod_banco", "001"}, {"descricao", "BANCO DO BRASIL"}});
    insere("lprax024", {{"cod_banco", "001"}, {"num_agen", "1234"}, {"nome_agenc", "AGENCIA CENTRO"}});
    // The fixture's own agency, its check digit right.
    insere("lprax024", {{"cod_banco", "001"}, {"num_agen", "1236"}, {"nome_agenc", "AGENCIA CENTRO"}});
    insere("nprax044", {{"cod_esfadm", "03"}, {"reten_trib", "10"}, {"ds_prest", "FILANTROPICO COM CNAS VALIDO"}});
    insere("nprax086", {{"nu_cnpj", "46395000000139"}, {"co_natureza_jur", "1244"}});
    // The maintainer of the fixture establishment (its CNPJ differs from the
    // establishment's own, as the pre-save checks ask).
    insere("lprax005", {{"cnpj_mant", "33444555000181"}, {"r_social", "FUNDACAO MANTENEDORA DA SAUDE"}});
    insere("lprax064", {{"ibge_municipio_aldeia", "355030"}, {"cd_aldeia", "0000000001"}, {"aldeia", "ALDEIA"},
                        {"codigo_polo", "0000000002"}, {"polo_base", "POLO"}, {"ibge_municipio_polo", "355030"},
                        {"ibge_municipio_dsei", "355030"}});
    {
        db::Transaction tr(&dm->ibDbCep);
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        q.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')"));
        q.exec();
        tr.commit();
    }
    f = std::make_unique<TfrmModBasico>();
    frmModBasico = f.get();
    f->DefineLiberaAoFechar(false);
    f->show();
}

void CargaBase::encerraCarga()
{
    f.reset();
    frmModBasico = nullptr;
    hist.reset();
    dmHistorico = nullptr;
    mov.reset();
    dmMov = nullptr;
    encerra();
}

void GravaTelas(TfrmModBasico *f, const QString &pasta, const char *prefixo, std::initializer_list<Tela> telas,
                const std::function<void()> &antes)
{
    for (const Tela &t : telas) {
        f->pageCtrlModulos->setCurrentWidget(t.pagina);
        if (t.abas)
            t.abas->setCurrentWidget(t.aba);
        if (antes)
            antes();
        QTest::qWait(100);
        EXPECT_TRUE(f->grab().save(pasta + u'/' + QLatin1String(prefixo) + u'-' + QLatin1String(t.nome) +
                                   QStringLiteral(".png")));
    }
}

void InsereLinha(db::Database &bd, const char *tabela, Valores valores)
{
    const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(tabela));
    ASSERT_NE(t, nullptr) << tabela;
    QStringList colunas, marcas;
    QList<QVariant> dados;
    for (const schema::Coluna &c : schema::ColunasNaBase(*t, schema::Base::Principal)) {
        const QString nome = QString::fromLatin1(c.nome).toLower();
        QVariant valor;
        bool dado = false;
        for (const auto &[coluna, v] : valores)
            if (nome.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0) {
                dado = true;
                if (v)
                    valor = QString::fromUtf8(v);
            }
        if (!dado) {
            switch (c.tipo) {
            case schema::Tipo::Texto:
                valor = nome.left(c.tamanho);
                break;
            case schema::Tipo::Inteiro:
                valor = 3;
                break;
            case schema::Tipo::Data:
                valor = QDate(2015, 3, 1);
                break;
            case schema::Tipo::DataHora:
                valor = QDateTime(QDate(2015, 3, 1), QTime(0, 0));
                break;
            }
        }
        colunas << nome;
        marcas << QStringLiteral(":p%1").arg(colunas.size());
        dados << valor;
    }
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < dados.size(); ++i)
        q.setValue(QStringLiteral("p%1").arg(i + 1), dados[i]);
    q.exec();
    tr.commit();
}

void CargaBase::insere(const char *tabela, Valores valores)
{
    InsereLinha(dm->ibDbMain, tabela, valores);
}

TEstabelecimento CargaBase::Exemplo()
{
    TEstabelecimento e = EstabelecimentoExemplo();
    e.Fl_Adesao_Filantrop = QStringLiteral("1");
    e.cd_comp_final = QStringLiteral("999999");
    e.NmUsuarioEmUso.clear();
    e.InfraEstrutura.first().fl_conexaointernet = QStringLiteral("1");
    e.InfraEstrutura.first().tp_conexaointernet = QStringLiteral("4");
    e.InfraEstrutura.first().fl_telefoniaFixa = QStringLiteral("1");
    e.InfraEstrutura.first().fl_telefoniamovel = QStringLiteral("2");
    TDialise &d = e.Dialise;
    d.filtareia = QStringLiteral("1");
    d.filtcarv = QStringLiteral("2");
    d.abrand = QStringLiteral("1");
    d.deioniz = QStringLiteral("2");
    d.mosmorev = QStringLiteral("1");
    d.outros = QStringLiteral("2");
    // A form the pre-save checks accept: a maintainer of its own and the
    // complementary address serving the specialised service.
    e.cnpj_mant = QStringLiteral("33444555000181");
    e.ServicosEspecializados.first().Cod_EndCompl = QStringLiteral("001");
    e.ContasCorrentes.first().num_agenc = QStringLiteral("1236");
    e.ContasCorrentes.first().conta_cc = QStringLiteral("12343");
    // The carers of a residence are the professionals of the residences.
    e.ResidenciasTerapeuticas.first().nu_cuidadores = QString::number(e.ProfResTerap.size());
    return e;
}

QString CargaBase::gravaExemplo(const TEstabelecimento &e)
{
    const bool gravou = cad->GravaDadosEstabelecimento(1, e, false, nullptr, false, QString(), false);
    EXPECT_TRUE(gravou) << log().toStdString();
    return e.unidade_id;
}

TEstabelecimento CargaBase::ExemploValido()
{
    TEstabelecimento e = Exemplo();
    e.UnidadesAcolhimento.clear();
    e.UnidRegionaisAcolhimento.clear();
    e.AtencaoPsicossocial.clear();
    e.RegimeResidencial.clear();
    e.PontosTelessaude.clear();
    e.OrganizacoesParceiras.clear();
    // The dialysis and radiotherapy records belong to hospitals that give
    // those services.
    e.Dialise = TDialise();
    e.Quimioterapia = TQuimioterapia();
    // A legal representative belongs to establishments of another sphere.
    e.RepresentantesLegais.clear();
    // The bed of the kind the reference gives its code, as the library's
    // rules ask, in the inpatient ward of the hospital.
    e.Leitos.first().codtpleito = QStringLiteral("1");
    TInstFisAssist enfermaria = e.InstalacoesFisicas.first();
    enfermaria.cod_Instal = QStringLiteral("03");
    enfermaria.qtde_inst = QStringLiteral("1");
    enfermaria.num_leitos = QStringLiteral("10");
    e.InstalacoesFisicas.append(enfermaria);
    // Beds ask for a management programme of inpatient care beside the
    // basic one.
    TGestao internacao = e.Gestoes.first();
    internacao.cod_prog = QStringLiteral("02");
    e.Gestoes.append(internacao);
    // The specialised service is the one of its therapeutic residence, its
    // own and for the public system's outpatients only: a hospital's
    // service 100 would ask for a team and rooms of its own.
    TSrvEspecializado &servico = e.ServicosEspecializados.first();
    servico.codservico = QStringLiteral("115");
    servico.cod_class = QStringLiteral("001");
    servico.cnpjcpf = QStringLiteral("NAO INFORMADO");
    servico.d_ambwux = QStringLiteral("1");
    servico.d_amb = QStringLiteral("2");
    servico.d_hospwux = QStringLiteral("2");
    servico.d_hosp = QStringLiteral("2");
    // A residence of before the kinds were given, with a carer among its
    // professionals.
    TResidenciaTerapeutica &residencia = e.ResidenciasTerapeuticas.first();
    residencia.tp_srt.clear();
    residencia.dt_ativacao = QStringLiteral("01/02/2012");
    e.ProfResTerap.first().cod_cbo = QStringLiteral("516220");
    // The clinical director is a professional of his own, keyed by his CPF.
    e.CpfDiretorClinico = QString::fromLatin1(kCpfDiretor);
    return e;
}

void CargaBase::referenciasValido()
{
    if (comReferenciasValido)
        return;
    comReferenciasValido = true;
    // The service, the carer's occupation, the inpatient ward and the
    // programme of inpatient care.
    insere("nprax018", {{"codclaserv", "001"}, {"codservico", "115"}, {"descricao", "RESIDENCIA TERAPEUTICA"}});
    insere("nprax026", {{"cod_cbo", "516220"}, {"descricao", "CUIDADOR EM SAUDE"}});
    insere("nprax020", {{"codsubtipo", "01"}, {"descricao", "HOSPITALAR"}});
    insere("nprax021", {{"cod_instal", "03"}, {"codsubtipo", "01"}, {"descricao", "ENFERMARIA"}, {"ind_tpinst", "2"}});
    insere("nprax012", {{"cod_prog", "02"}, {"descricao", "MEDIA E ALTA COMPLEXIDADE"}, {"tp_prog", "2"}});
    // The philanthropic hospital's adhesion, and the base of its own
    // regulation centre that its mobile unit names.
    insere("lprax050", {{"volk", "2077345"}});
    const QByteArray central = EstabelecimentoExemplo().unidade_id.toLatin1();
    insere("nprax083", {{"unidade_id", central.constData()}, {"seq_base", "1"}, {"cd_subtipo", "003"}});
    // The maintainer keeps no health fund.
    executa(QStringLiteral("update lprax005 set st_fms_fes = null, nu_cnpj_fms_fes = null "
                           "where cnpj_mant = '33444555000181'"));
    // The residence's responsible professional has a health card, and the
    // clinical director is a professional of the registry.
    executa(QStringLiteral("update lprax018 set cod_cns = '898001160660000' where prof_id = '0000000000000001'"));
    executa(QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_mun, status, statusmov, usuario) "
                           "values ('%1', '%2', 'JOAO CARLOS PEREIRA', '355030', '1', '1', 'TESTE')")
                .arg(QLatin1String(kProfDiretor), QLatin1String(kCpfDiretor)));
}

QString CargaBase::gravaValido(const TEstabelecimento &e)
{
    referenciasValido();
    const QString chave = gravaExemplo(e);
    insere("lprax021", {{"unidade_id", chave.toLatin1().constData()}, {"prof_id", kProfDiretor},
                        {"cod_cbo", "131205"}, {"ind_vinc", "010101"}, {"tp_wux_nao_wux", "1"}});
    return chave;
}

QStringList CargaBase::despejo(const QString &unidadeId)
{
    QStringList linhas;
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    for (const char *tabela : kTabelas) {
        q.setSql(QStringLiteral("select * from %1 where unidade_id = :u").arg(QLatin1String(tabela)));
        q.setText(QStringLiteral("u"), unidadeId);
        q.open();
        while (!q.eof()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QString nome = q.fieldName(i).toLower();
                if (!Carimbo(nome))
                    campos << nome + u'=' + (q.isNull(i) ? QStringLiteral("<null>") : q.asString(i));
            }
            linhas << QLatin1String(tabela) + QStringLiteral(": ") + campos.join(u'|');
            q.next();
        }
        q.close();
    }
    tr.commit();
    linhas.sort();
    return linhas;
}

void CargaBase::abre(int operacao, const QString &chave)
{
    QToolButton *botao = operacao == 2 ? f->suiBtnAlt : operacao == 3 ? f->suiBtnExc : f->suiBtnCon;
    if (chave.isEmpty())
        aoAbrirModal([](QWidget *d) { CancelaConsulta(d); });
    else
        aoAbrirModal([chave](QWidget *d) { EscolheNaConsulta(d, chave); });
    QTest::mouseClick(botao, Qt::LeftButton);
}

bool CargaBase::gravaFormulario()
{
    // The fixture establishment fills the pages of every type, which the
    // pre-save checks refuse; the save's path goes on past them all the
    // same with the values they work out, keeping every page (the
    // questions that would empty one are answered "Cancelar").
    respostas.assign(60, mrCancel);
    f->ValidaRegistro();
    respostas.clear();
    if (!f->PreencheRegistro())
        return false;
    return cad->GravaDadosEstabelecimento(f->OperacaoAtual(), f->FEstabelecimento, false, nullptr, false, QString(),
                                          false);
}

QString CargaBase::log() const
{
    QFile arquivo(pasta() + QStringLiteral("/zarvo_erro.log"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(arquivo.readAll());
}
