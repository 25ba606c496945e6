// The lists of levels of care, services provided, goals, sub-type,
// non-network incentives and complementary addresses filled through their
// entries, saved, and loaded again: the stored rows against a golden dump,
// the lists against the items entered, and the journal entries that the
// deletion of a loaded item queues.
#include "AtendimentoFixture.h"

#include "uModBasico.h"

#include <QDate>
#include <QFile>

namespace {

const char *const kTabelas[] = {"lprax006", "lprax007", "lprax051", "lprax052", "lprax053", "lprax056"};

class GravacaoAtendimentoTest : public AtendimentoTest {
protected:
    // The rows of the six tables for the key, one line per row, sorted,
    // without the stamps a save renews; today's date as <hoje>.
    QStringList despejo(const QString &chave)
    {
        QStringList linhas;
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        for (const char *tabela : kTabelas) {
            q.setSql(QStringLiteral("select * from %1 where unidade_id = :u").arg(QLatin1String(tabela)));
            q.setText(QStringLiteral("u"), chave);
            q.open();
            for (; !q.eof(); q.next()) {
                QStringList campos;
                for (int i = 0; i < q.fieldCount(); ++i) {
                    const QString nome = q.fieldName(i).toLower();
                    if (nome == QLatin1String("data_atu") || nome == QLatin1String("usuario") ||
                        nome.startsWith(QLatin1String("status")))
                        continue;
                    QString v = q.isNull(i) ? QStringLiteral("<null>") : q.asString(i).trimmed();
                    if (v == hoje || QDate::fromString(v, QStringLiteral("d MMM yyyy")) == QDate::currentDate())
                        v = QStringLiteral("<hoje>");
                    campos << nome + u'=' + v;
                }
                linhas << QLatin1String(tabela) + QStringLiteral(": ") + campos.join(u'|');
            }
            q.close();
        }
        tr.commit();
        linhas.sort();
        return linhas;
    }

    // Every list filled through its entry, as a user fills it.
    void preencheListas()
    {
        escolhe(f->rdgTpNivelAtencao, 1);
        digitaCombo(f->cmbAtividadeNivelAtencao, QStringLiteral("05-MEDIA COMPLEXIDADE"));
        escolhe(f->rdgGestaoNivelAtencao, 1);
        clica(f->btnIncluiNivAt);

        Escolhe(f->cmbAtendPrest, QStringLiteral("01"));
        Escolhe(f->cmbConvenios, QStringLiteral("01"));
        clica(f->btnIncluiAtPrest);

        aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("7002")); });
        clica(f->btnPesqGestaoMetas);
        f->EdtCmptInicialGestaoMetas->setText(QStringLiteral("01/2015"));
        f->edtPortariaGestaoMetas->setText(QStringLiteral("PT 12"));
        clica(f->btnIncluiGestaoMetas);

        aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("8102")); });
        clica(f->btnPesqIncentivos_NaoRedes);
        f->edtCmptIniIncentivos->setText(QStringLiteral("03/2015"));
        f->edtCmptFinIncentivos->setText(QStringLiteral("12/2016"));
        f->edtPortariaIncentivos->setText(QStringLiteral("PT 13"));
        clica(f->btnIncluiIncentivos);

        Escolhe(f->cmbSubTipoUnidade, QStringLiteral("002"));

        f->edtIdentificacao_EndComp->setText(QStringLiteral("ANEXO"));
        Escolhe(f->cmbTpLogradouro, QStringLiteral("081"));
        f->edtLogradouro_EndComp->setText(QStringLiteral("RUA AUGUSTA"));
        f->edtNumero_EndComp->setText(QStringLiteral("10"));
        f->edtBairro_EndComp->setText(QStringLiteral("CONSOLACAO"));
        f->edtCodMun_EndComp->setText(QStringLiteral("355030"));
        f->edtCep_EndComp->setText(QStringLiteral("01301000"));
        f->edtDDDTel_EndComp->setText(QStringLiteral("11"));
        f->edtNu_Telefone_EndComp->setText(QStringLiteral("33334444"));
        f->edtDtAtivacao_EndComp->setText(QStringLiteral("01/02/2015"));
        clica(f->btnIncluiEndComp);
    }
};

TEST_F(GravacaoAtendimentoTest, IdaEVolta)
{
    abreAlterar();
    preencheListas();
    ASSERT_TRUE(caixas().isEmpty());
    for (QTreeView *t : {f->vstNivelAtencao, f->vstAtendPrest, f->vstGestaoMetas, f->vstIncentivos_NaoRedes,
                         f->vstSubTipoUnidade, f->vstEnderecoComplementar})
        ASSERT_EQ(nos(t), 1) << t->objectName().toStdString();
    // The save's own path: the municipality the pre-save checks work out
    // from the postal code (their other checks have tests of their own),
    // the gathering and the write.
    f->FMunicipioCep = f->edtCdMun->text().trimmed();
    ASSERT_TRUE(f->GravaRegistro(false)) << log().toStdString();
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("Gravação efetuada.")});

    QFile arquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/atendimento/gravacao.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QStringList esperado = QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(despejo(QStringLiteral("3550302077345")), esperado);

    // Loaded again, the lists show what was entered.
    f->suiBtnCancelarClick();
    abre(f->suiBtnAlt, QStringLiteral("3550302077345"));
    mensagens.clear();
    const QStringList primeiros = {celula(f->vstNivelAtencao, 0, 1), celula(f->vstAtendPrest, 0, 0),
                                   celula(f->vstGestaoMetas, 0, 0), celula(f->vstIncentivos_NaoRedes, 0, 0),
                                   celula(f->vstSubTipoUnidade, 0, 0), celula(f->vstEnderecoComplementar, 0, 0)};
    EXPECT_EQ(primeiros, (QStringList{"MEDIA COMPLEXIDADE", "INTERNACAO", "7002", "8102", "002", "ANEXO"}));
    EXPECT_EQ(celula(f->vstNivelAtencao, 0, 0), QStringLiteral("Hospitalar"));
    EXPECT_EQ(celula(f->vstNivelAtencao, 0, 2), QStringLiteral("Municipal"));
    EXPECT_EQ(celula(f->vstIncentivos_NaoRedes, 0, 3), QStringLiteral("12/2016"));
    EXPECT_EQ(f->cmbSubTipoUnidade->currentText(), QStringLiteral("002-HOSPITAL DE PORTE II"));
    EXPECT_TRUE(RegistroNo<TEnderecoComplementar>(f->vstEnderecoComplementar, 0).Inalterado);
    EXPECT_EQ(f->cmbEnderecoComp->itemText(0), QStringLiteral("1-ANEXO"));

    // Deleting a loaded item of each list queues its table and key parts.
    struct Caso {
        QTreeView *arvore;
        QPushButton *excluir;
        QStringList entrada;
    };
    const QString chave = QStringLiteral("3550302077345");
    const Caso casos[] = {
        {f->vstNivelAtencao, f->btnExcluiNivAt, {"LPRAX007", chave, "05", "2"}},
        {f->vstAtendPrest, f->btnExcluiAtPrest, {"LPRAX006", chave, "01", "01"}},
        {f->vstGestaoMetas, f->btnExcluiGestaoMetas, {"LPRAX051", chave, "7002", ""}},
        {f->vstIncentivos_NaoRedes, f->btnExcluiIncentivos, {"LPRAX053", chave, "8102", ""}},
    };
    for (const Caso &c : casos) {
        f->FListaExclusao.clear();
        marca(c.arvore, 0);
        clica(c.excluir);
        EXPECT_EQ(caixas(), QStringList{QStringLiteral("Confirma exclusão ?")});
        EXPECT_EQ(nos(c.arvore), 0);
        ASSERT_EQ(f->FListaExclusao.size(), 1) << c.arvore->objectName().toStdString();
        const TInfoExclusao &x = f->FListaExclusao.first();
        EXPECT_EQ((QStringList{x.no_tabela, x.comp_chv1, x.comp_chv2, x.comp_chv3}), c.entrada);
    }
    // The sub-type goes with a change of type, without a question.
    f->FListaExclusao.clear();
    Escolhe(f->cmbTpUnidade, QStringLiteral("72"));
    EXPECT_TRUE(caixas().isEmpty());
    ASSERT_EQ(f->FListaExclusao.size(), 1);
    const TInfoExclusao &x = f->FListaExclusao.first();
    EXPECT_EQ((QStringList{x.no_tabela, x.comp_chv1, x.comp_chv2, x.comp_chv3}),
              (QStringList{"LPRAX052", chave, "05", "002"}));
}

} // namespace
