// The lists of the municipality's territory: every segment (lprax040) and
// every area (lprax041), one line each, printed from the segment and area
// editors.
#pragma once

#include "uRlPadrao.h"

class TfrmRlSegmentos : public TfrmRlPadrao {
public:
    explicit TfrmRlSegmentos(QWidget *parent = nullptr);

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    std::unique_ptr<rl::TFonteQueryRl> m_fonte;
};

class TfrmRlAreas : public TfrmRlPadrao {
public:
    explicit TfrmRlAreas(QWidget *parent = nullptr);

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    std::unique_ptr<rl::TFonteQueryRl> m_fonte;
};

// The print buttons of the editors: the report straight to the printer,
// then the form released.
void ImprimeRlSegmentos();
void ImprimeRlAreas();
