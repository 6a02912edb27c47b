/*
 * Puts the registered popups in the order of their enum values and refuses the whole set unless
 * each type has exactly one row.
 */
#include "game/play/BuildContext.h"

std::vector<PopupRow> FeatureRegistry::PopupsInTypeOrder(std::string* error) const {
    std::vector<PopupRow> ordered;
    std::vector<int> rowsOfType(PopupTypeCount, 0);
    for (const PopupRow& row : popups) {
        // The range is checked before the value is used as an index into the counts.
        const int type = ToInt(row.type);
        if (type < 0 || type >= PopupTypeCount) {
            if (error) *error = std::string("a popup row has no PopupType: ") + row.objectName;
            return {};
        }
        rowsOfType[static_cast<size_t>(type)] += 1;
    }
    for (int type = 0; type < PopupTypeCount; ++type) {
        const int rows = rowsOfType[static_cast<size_t>(type)];
        if (rows != 1) {
            if (error)
                *error = "PopupType " + EnumName(static_cast<PopupType>(type)) + " has " +
                         std::to_string(rows) + " popup rows (one is needed)";
            return {};
        }
        // The count above guarantees one match here, so ordered[n] ends up as the row of type n.
        for (const PopupRow& row : popups)
            if (ToInt(row.type) == type) ordered.push_back(row);
    }
    return ordered;
}
