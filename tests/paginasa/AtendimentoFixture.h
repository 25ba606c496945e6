// The editor's pages of levels of care, services provided, goals, sub-type,
// incentives and complementary addresses: the editor's save fixture with the
// reference rows of these lists (programmes of both kinds, a second
// agreement, the teaching activity, the indigenous-health type and its
// sub-types), an establishment of São Paulo written through the write layer
// and opened with Alterar as a user opens it.
#pragma once

#include "CargaFixture.h"
#include "GravacaoFixture.h"
#include "uArvoreItens.h"
#include "uSchema.h"

#include <QDate>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

class AtendimentoTest : public ::testing::Test, public GravacaoBase {
public:
    void SetUp() override
    {
        iniciaEditor(testsupport::Engine::Embedded);
        const QStringList comandos =
            ComandosDoArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/atendimento/referencia.sql"));
        ASSERT_FALSE(comandos.isEmpty());
        executa(comandos);
        // The editor fills its code combos when it is made: again, with the
        // rows above.
        f.reset();
        f = std::make_unique<TfrmModBasico>();
        frmModBasico = f.get();
        f->DefineLiberaAoFechar(false);
        f->show();
    }
    void TearDown() override { encerraEditor(); }

    // The establishment gravaEstabelecimento writes, for lists to be added.
    static TEstabelecimento Base()
    {
        return EstabelecimentoSaoPaulo(QStringLiteral("3550302077345"), QStringLiteral("2077345"),
                                       QStringLiteral("HOSPITAL SAO JOSE"));
    }
    // Writes it and opens it with Alterar; the messages so far forgotten.
    void abreAlterar(const TEstabelecimento &e)
    {
        ASSERT_TRUE(cad->GravaDadosEstabelecimento(1, e, false, nullptr, false, QString(), false)) << log().toStdString();
        abre(f->suiBtnAlt, e.unidade_id);
        ASSERT_EQ(f->OperacaoAtual(), 2) << textos().join(u'|').toStdString();
        mensagens.clear();
    }
    void abreAlterar() { abreAlterar(Base()); }

    // What a user does: a click, a check box of a list, a radio item.
    static void clica(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void marca(QTreeView *t, int no, bool marcado = true)
    {
        QAbstractItemModel *m = t->model();
        m->setData(m->index(no, 0), marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    static bool marcado(QTreeView *t, int no) { return ArvoreItens(t)->Marcado(no); }
    static int nos(QTreeView *t) { return ArvoreItens(t)->RootNodeCount(); }
    static QString celula(QTreeView *t, int no, int coluna)
    {
        return t->model()->data(t->model()->index(no, coluna)).toString();
    }
    static void escolhe(TRadioGroup *g, int item)
    {
        if (item < 0)
            g->DefineItemIndex(-1);
        else
            QTest::mouseClick(g->Botao(item), Qt::LeftButton);
    }
    // Puts a text into a combo's edit (an item or not).
    static void digitaCombo(QComboBox *c, const QString &texto)
    {
        c->setCurrentIndex(-1);
        c->setEditText(texto);
    }
    // The texts of the boxes shown since the messages were last cleared.
    QStringList caixas()
    {
        QStringList t = textos();
        mensagens.clear();
        return t;
    }
    static QString atencao(const QString &texto) { return QStringLiteral("ATENÇÃO : \r") + texto; }

    // One row of a registry table: the values given, every other column a
    // value of its type (a text its name cut to its width).
    void insere(const char *tabela, Valores valores) { InsereLinha(dm->ibDbMain, tabela, valores); }
};
