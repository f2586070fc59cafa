#include "atmosphere/gas/agreement.h"

#include <cmath>

namespace kilnwise::gas {

Agreement AgreementOf(long double differencePercentCarbon) {
    const long double size = std::fabs(differencePercentCarbon);
    if (size <= AgreementBand) return Agreement::Agrees;
    if (size <= LookCloserBand) return Agreement::LookCloser;
    return Agreement::Disagrees;
}

Suspect SuspectOf(long double dewPointDifference, long double carbonDioxideDifference) {
    const bool dewPointOff = AgreementOf(dewPointDifference) != Agreement::Agrees;
    const bool carbonDioxideOff = AgreementOf(carbonDioxideDifference) != Agreement::Agrees;
    if (!dewPointOff || !carbonDioxideOff) return Suspect::Nothing;
    if (AgreementOf(dewPointDifference - carbonDioxideDifference) == Agreement::Agrees) return Suspect::Probe;
    const bool sameWay = (dewPointDifference > 0) == (carbonDioxideDifference > 0);
    return sameWay ? Suspect::AssumedGas : Suspect::Nothing;
}

SootMargin SootMarginOf(long double carbonActivity) {
    // Written so that an activity that is not a number never reads as clear.
    if (carbonActivity < SmallSootMargin) return SootMargin::Clear;
    if (carbonActivity < 1) return SootMargin::Small;
    return SootMargin::Sooting;
}

} // namespace kilnwise::gas
