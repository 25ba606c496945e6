// The editor's pages of levels of care, services provided, goals, sub-type,
// incentives and complementary addresses: the editor's save fixture with the
// reference rows of these lists (programmes of both kinds, a second
// agreement, the teaching activity, the indigenous-health type and its
// sub-types), an establishment of São Paulo written through the write layer
// and opened with Alterar as a user opens it.
#pragma once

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
        QFile arquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/atendimento/referencia.sql"));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QStringList comandos;
        for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(u'\n'))
            if (linha.startsWith(QLatin1String("insert")))
                comandos << linha.trimmed().chopped(1);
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
        TEstabelecimento e;
        e.unidade_id = QStringLiteral("3550302077345");
        e.volk = QStringLiteral("2077345");
        e.cnpj_mant = QStringLiteral("46395000000139");
        e.pfpj_ind = QStringLiteral("3");
        e.r_social = QStringLiteral("PREFEITURA DE SAO PAULO");
        e.nome_fanta = QStringLiteral("HOSPITAL SAO JOSE");
        e.logradouro = QStringLiteral("RUA DA CONSOLACAO");
        e.numero = QStringLiteral("100");
        e.bairro = QStringLiteral("CERQUEIRA CESAR");
        e.cod_mun = QStringLiteral("355030");
        e.cod_cep = QStringLiteral("01301000");
        e.cod_esfadm = QStringLiteral("03");
        e.cod_ativ = QStringLiteral("04");
        e.tp_unid_id = QStringLiteral("05");
        e.sigestgest = QStringLiteral("SP");
        e.codmungest = QStringLiteral("355030");
        e.usuario = QStringLiteral("TESTE");
        e.data_atu = QStringLiteral("10/09/2015");
        return e;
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
    void insere(const char *tabela, std::initializer_list<std::pair<const char *, const char *>> valores)
    {
        const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(tabela));
        ASSERT_NE(t, nullptr) << tabela;
        QStringList colunas, marcas;
        QList<QVariant> dados;
        for (const schema::Coluna &c : schema::ColunasNaBase(*t, schema::Base::Principal)) {
            const QString nome = QString::fromLatin1(c.nome).toLower();
            QVariant v;
            switch (c.tipo) {
            case schema::Tipo::Texto:
                v = nome.left(c.tamanho);
                break;
            case schema::Tipo::Inteiro:
                v = 3;
                break;
            case schema::Tipo::Data:
            case schema::Tipo::DataHora:
                v = QDate(2015, 3, 1);
                break;
            }
            for (const auto &[coluna, valor] : valores)
                if (nome.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0)
                    v = QString::fromUtf8(valor);
            colunas << nome;
            marcas << QStringLiteral(":p%1").arg(colunas.size());
            dados << v;
        }
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (qsizetype i = 0; i < dados.size(); ++i)
            q.setValue(QStringLiteral("p%1").arg(i + 1), dados[i]);
        q.exec();
        tr.commit();
    }
};
