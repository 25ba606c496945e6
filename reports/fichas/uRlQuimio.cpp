/*
 * Fills the shared treatment-service frame with the chemotherapy and radiotherapy data. The
 * constructor gives the base class its title and module number, sets the test for an existing
 * service, then hands Monta two tables of captions paired with functions. Nothing is read from an
 * establishment here: the functions run later, while bands print, each against the establishment
 * then current.
 */
#include "uRlQuimio.h"

// Expands to a lambda without captures that takes one field out of Quimioterapia, so a table row
// can name a field before an establishment is loaded.
#define CAMPO(f) [](const TEstabelecimento &e) { return e.Quimioterapia.f; }

TfrmRlQuimio::TfrmRlQuimio(QWidget *parent)
    : TfrmRlServicoTratamento(
          QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidades de Quimioterapia e Radioterapia"),
          1001210, "uRlQuimio", parent)
{
    setObjectName(QStringLiteral("frmRlQuimio"));
    // A filled unidade_id marks an existing row. Monta's print steps look TemServico up when they
    // run, so it has to be set before printing.
    TemServico = [](const TEstabelecimento &e) { return !e.Quimioterapia.unidade_id.isEmpty(); };
    // Order matters: an empty group continues the one above, and captions such as "50-150KV" or
    // "Média" make sense only after their predecessor. The six radiotherapy rooms take rows of
    // four and two. The final lambda spells out its reference return type; without it the list
    // would be returned by value and the reference handed on would dangle.
    Monta(QStringLiteral("CARACTERIZAÇÃO DO SERVIÇOS DE RADIOTERAPIA/QUIMIOTERAPIA"),
          {{"NÚMERO DE SALAS - RADIOTERAPIA", "Simulação", CAMPO(nsalarsimu)},
           {"", "Planejamento", CAMPO(nsalarplan)},
           {"", "Armaz.Fontes", CAMPO(nslararmfo)},
           {"", "Confec. Masc.", CAMPO(nslarconfm)},
           {"", "Molde", CAMPO(nslarmolde)},
           {"", "Bloco Pers.", CAMPO(nslarbolcp)},
           {"NÚMERO DE SALAS/EQUIPAMENTOS - QUIMIOTERAPIA", "Armazenagem", CAMPO(nslaqarmaz)},
           {"", "Sala Preparo", CAMPO(nslaqprepa)},
           {"", "Químio.C/Duração", CAMPO(nslaqcdura)},
           {"", "Químio.L/Duração", CAMPO(nslaqldura)},
           {"", "Capela Fluxo Laminar", CAMPO(nslacpflul)},
           {"QUANTIDADE DE EQUIPAMENTOS - RADIOTERAPIA", "Simulador", CAMPO(qeqrsimula)},
           {"", "Acelerador Linear até 6 MeV", CAMPO(qeqracell6)},
           {"", "maior 6 MeV s/Elétrons", CAMPO(qeqr_6seme)},
           {"", "maior 6 MeV c/Elétrons", CAMPO(qeqr_6come)},
           {"", "Ortovoltagem 10-50KV", CAMPO(qrortv1050)},
           {"", "50-150KV", CAMPO(qrorv50150)},
           {"", "150-500KV", CAMPO(qrov150500)},
           {"", "Unidade Cobalto", CAMPO(qrunidcoba)},
           {"", "Braquiterapia Baixa", CAMPO(qeqrbrbaix)},
           {"", "Média", CAMPO(qeqrbrmedi)},
           {"", "Alta", CAMPO(qeqrbralta)},
           {"", "Monitor de Área", CAMPO(qeqrmonita)},
           {"", "Monitor Individual", CAMPO(qeqrmoniti)},
           {"", "Sist.Comput. Planejamento", CAMPO(qeqrsispln)},
           {"", "Dosímetro", CAMPO(qeqrdoscli)},
           {"", "Fontes Seladas", CAMPO(qeqrfonsel)}},
          QStringLiteral("SERVIÇOS/MODALIDADE DE TRATAMENTO REFERENCIADOS"),
          {{"Médico Responsável Administrador ou Responsável Técnico", CAMPO(nm_medradm), CAMPO(cpfmedradm)},
           {"Médico Responsável - Oncologista Pediátrico", CAMPO(nm_mroncpd), CAMPO(cpfmroncpd)},
           {"Médico Responsável por Cirurgia Oncológica ", CAMPO(nm_mrciron), CAMPO(cpfmrciron)},
           {"Médico Responsável - Oncologista Clínico", CAMPO(nm_mronc), CAMPO(cpfmronc)},
           {"Médico Responsável - Radioterapeuta", CAMPO(nm_mr_rad), CAMPO(cpfmr_rad)},
           {"Físico Nuclear", CAMPO(nm_mrfis), CAMPO(cpfmr_fis)}},
          [](const TEstabelecimento &e) -> const QList<TSrvReferenciado> & { return e.SrvReferenciadosQuimio; });
}
