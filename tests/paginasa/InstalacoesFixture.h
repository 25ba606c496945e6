// The establishment editor with the code lists of its installation,
// service, equipment, bed and rule lists (tests/fixtures/editors/
// instalacoes.sql), open on a new establishment as the user's Incluir
// leaves it; the hands a user has on those lists.
#pragma once

#include "CargaFixture.h"
#include "GravacaoFixture.h"
#include "uArvoreItens.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QComboBox>
#include <QFile>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

inline QString Atencao(const QString &texto) { return QStringLiteral("ATENÇÃO : \r") + texto; }

class InstalacoesTest : public CargaTest {
protected:
    void SetUp() override
    {
        CargaTest::SetUp();
        ASSERT_TRUE(f);
        const QStringList comandos = ComandosDoArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/editors/instalacoes.sql"));
        ASSERT_FALSE(comandos.isEmpty());
        executa(comandos);
        // The combos read their code lists again, as at the editor's creation.
        f->PreparaFormulario();
        QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
        f->edtNoVolk->setText(QStringLiteral("2077345"));
        mensagens.clear();
    }

    void Clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The user's click on an item's box.
    void Marca(QTreeView *arvore, int no)
    {
        QAbstractItemModel *m = arvore->model();
        m->setData(m->index(no, 0), Qt::Checked, Qt::CheckStateRole);
    }
    bool Marcado(QTreeView *arvore, int no) { return ArvoreItens(arvore)->Marcado(no); }
    // The establishment type, as the identification page holds it.
    void Tipo(const QString &codigo)
    {
        const QSignalBlocker b(f->cmbTpUnidade);
        f->cmbTpUnidade->setCurrentIndex(-1);
        if (!codigo.isEmpty())
            f->PosicionaCombo(f->cmbTpUnidade, codigo);
        f->FTipoUnidade = codigo;
    }
    // A combo's choice by its code, as a click on the item; an empty code
    // a text typed that is no item.
    void Escolhe(QComboBox *combo, const QString &codigo)
    {
        if (codigo.isEmpty())
            return;
        if (codigo.startsWith(u'?')) {
            combo->setCurrentIndex(-1);
            combo->setEditText(codigo.mid(1));
            return;
        }
        ::Escolhe(combo, codigo + u'-');
    }
};
