#include "view/TableView.h"

#include "platform/Node.h"
#include "view/orientation/LayoutComponents.h"

TableView::TableView(Platform::Node& root, Platform::AudioPlayer& audio, Platform::Random& random)
    : sound(audio, random) {
    view = &root.Add<SolitaireStageViewHelperClass>();
    view->SetSiblingIndex(0);
    view->Build();
    // Just above the cards, below whatever the scene lays over the table.
    keyboard = &root.Add<TableKeyboard>(*view);
    keyboard->SetSiblingIndex(1);
    tracker = &root.Add<SmartOrientation::DeviceOrientationHandler>();
    root.Add<SmartOrientation::ChangeOrient>(*tracker);
    orientation = &root.Add<SmartOrientation::SmartOrientationStage>(*view, *tracker);
    adapter = std::make_unique<StageView>(*view, view->Deck());
    view->viewer = adapter.get();
    autoPlay = std::make_unique<AutoPlayGame>(*view);
    tracker->Start();
    orientation->Start();
    view->CreateCard();
}

TableView::~TableView() {
    // The nodes stay in the scene; they must not call back into what this object owned.
    view->viewer = nullptr;
    view->manager = nullptr;
    view->engine = nullptr;
    view->hud = nullptr;
}

void TableView::Connect(ICardActions& actions, std::function<const SolitaireEngine::Solitaire*()> engine,
                        IGameHud* hud) {
    view->manager = &actions;
    view->engine = std::move(engine);
    view->hud = hud;
}
