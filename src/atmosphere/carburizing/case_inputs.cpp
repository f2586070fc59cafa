#include "atmosphere/carburizing/case_inputs.h"

#include "atmosphere/carburizing/case_quantities.h"
#include "atmosphere/carburizing/diffusivity.h"
#include "atmosphere/wording/case_depth_text.h"
#include "atmosphere/wording/case_field_text.h"
#include "atmosphere/wording/quoted.h"

namespace kilnwise::atmosphere {

std::optional<std::string> CaseInputsRead::FailureOf(CaseInputField field) const {
    for (const CaseInputFailure& failure : failures)
        if (failure.field == field) return failure.text;
    return std::nullopt;
}

CaseInputsRead ReadCaseInputs(const CaseInputTexts& t, NumberFormat format) {
    CaseInputsRead in;
    CaseSettings& s = in.settings;
    // Read from a window's fields: its warnings name them.
    s.windowWords = true;
    s.decimalSymbol = format.decimalSymbol;
    auto fail = [&](CaseInputField field, std::string text) { in.failures.push_back({field, std::move(text)}); };
    // A quantity read, or its failure said for its field.
    auto read = [&](CaseInputField field, const CaseQuantity& quantity) -> std::optional<double> {
        if (!quantity.Read()) {
            fail(field, quantity.error);
            return std::nullopt;
        }
        return quantity.value;
    };

    bool steelRead = false;
    if (t.steel.empty()) {
        fail(CaseInputField::Steel, "the core carbon (%C) is required");
    } else if (auto core = read(CaseInputField::Steel, ReadCarbon(t.steel, format))) {
        if (!(*core > 0) || *core >= 2.11) {
            fail(CaseInputField::Steel, Quoted(t.steel) + " is not a core carbon above 0 and below 2.11 %C");
        } else {
            s.model.coreCarbon = *core;
            steelRead = true;
        }
    }
    if (!t.diffusivity.empty()) {
        if (auto fit = DiffusivityFitFromName(t.diffusivity))
            s.model.fit = *fit;
        else
            fail(CaseInputField::Diffusivity, "takes " + DiffusivityFitNames() + "; not " + Quoted(t.diffusivity));
    }
    if (s.model.fit == DiffusivityFit::Lee) in.notices.push_back(FieldPlainLeeText());

    s.saturated = t.saturated;
    if (!t.saturated) {
        if (t.beta.empty()) {
            s.model.beta = DefaultTransferCoefficient;
            in.notices.push_back(FieldDefaultBetaText(DefaultTransferCoefficient, format.decimalSymbol));
        } else if (auto beta = read(CaseInputField::Beta, ReadTransferCoefficient(t.beta, format))) {
            if (!(*beta > 0))
                fail(CaseInputField::Beta, Quoted(t.beta) + " is not a transfer coefficient above 0");
            else
                s.model.beta = *beta;
        }
    }

    if (!t.thickness.empty() && !t.diameter.empty()) {
        fail(CaseInputField::Diameter, "a part has a thickness or a diameter, not both");
    } else if (!t.thickness.empty()) {
        if (auto length = read(CaseInputField::Thickness, ReadLength(t.thickness, format))) {
            if (!(*length > 0))
                fail(CaseInputField::Thickness, Quoted(t.thickness) + " is not a thickness above 0");
            else
                s.model.geometry = {Body::Plate, *length / 2};
        }
    } else if (!t.diameter.empty()) {
        if (auto length = read(CaseInputField::Diameter, ReadLength(t.diameter, format))) {
            if (!(*length > 0))
                fail(CaseInputField::Diameter, Quoted(t.diameter) + " is not a diameter above 0");
            else
                s.model.geometry = {Body::Bar, *length / 2};
        }
    } else {
        in.notices.push_back(FieldSemiInfiniteText());
    }

    s.limit = 0.35;
    bool limitRead = true;
    if (!t.limit.empty()) {
        limitRead = false;
        if (t.limit.starts_with("core+")) {
            if (auto delta = read(CaseInputField::Limit, ReadCarbon(std::string_view(t.limit).substr(5), format))) {
                if (!(*delta > 0)) {
                    fail(CaseInputField::Limit, Quoted(t.limit) + " is not above the core");
                } else {
                    s.limit = s.model.coreCarbon + *delta;
                    limitRead = true;
                }
            }
        } else if (auto limit = read(CaseInputField::Limit, ReadCarbon(t.limit, format))) {
            s.limit = *limit;
            limitRead = true;
        }
    }
    if (limitRead && steelRead && !(s.limit > s.model.coreCarbon))
        fail(CaseInputField::Limit, CaseFigure(s.limit, 3, format.decimalSymbol) + " %C lies at or below the core carbon " +
                                        CaseFigure(s.model.coreCarbon, 3, format.decimalSymbol) +
                                        " %C: every depth has it, there is no case to it");

    if (!t.depth.empty()) {
        if (auto depth = read(CaseInputField::Depth, ReadLength(t.depth, format))) {
            if (!(*depth > 0))
                fail(CaseInputField::Depth, Quoted(t.depth) + " is not a depth above 0");
            else
                s.wantedDepth = *depth;
        }
    }
    return in;
}

} // namespace kilnwise::atmosphere
